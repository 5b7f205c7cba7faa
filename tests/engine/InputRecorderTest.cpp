// The recorder: the run's input into a file line by line as frames take it, never into anything but a plain
// file, and in memory the last half hour, starting from a state it took.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/tools/InputRecorder.h"
#include "engine/tools/InputRecording.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::InputEvent;
namespace Recording = Engine::Recording;

class InputRecorderTest : public Testing::RuntimeTest {
protected:
    // Pushes the events, then runs the frame that takes them.
    void Frame(const std::vector<InputEvent>& events = {}, double dt = Testing::frameTime) {
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        Step(1, dt);
    }

    Recording::Header StartHeader(double dt = Testing::frameTime) const {
        Recording::Header header;
        header.gameVersion = "test";
        header.contentHash = "c0ffee";
        header.dt = dt;
        header.save = "save as the run began";
        header.settings = "settings as the run began";
        return header;
    }

    // Splits a recording into its lines, each of which must end in a line break.
    static std::vector<std::string> Lines(const std::string& text) {
        EXPECT_TRUE(text.empty() || text.back() == '\n') << text;
        std::vector<std::string> lines;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = text.find('\n', from);
            lines.push_back(text.substr(from, end - from));
            from = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }

    Testing::TempFolder temp;
    Engine::Input& input = Engine::Input::Of(runtime);
    Engine::InputRecorder& recorder = Engine::InputRecorder::Of(runtime);
};

TEST_F(InputRecorderTest, FileHoldsTheHeaderEachEventWithItsFrameAndTheEnd) {
    const Recording::Header header = StartHeader();
    recorder.Begin(header, {});
    const std::string path = temp.File("input.jsonl");
    ASSERT_EQ(recorder.RecordTo(path), "");
    const InputEvent press = InputEvent::KeyDown('e');
    const InputEvent move = InputEvent::MouseMotion({10.5f, 20.25f}, {-3.0f, 0.1f});
    const InputEvent release = InputEvent::KeyUp('e');

    Frame({press, move});
    // A run killed now leaves what its frames took, in whole lines.
    const std::string afterFirst =
        Recording::HeaderText(header) + Recording::EventText(1, press) + Recording::EventText(1, move);
    EXPECT_EQ(temp.Read("input.jsonl"), afterFirst);

    Frame();
    Frame({release});
    Frame();
    recorder.End();
    const std::string whole = afterFirst + Recording::EventText(3, release) + Recording::EndText(4);
    EXPECT_EQ(temp.Read("input.jsonl"), whole);
    EXPECT_EQ(Lines(whole).size(), 5u);

    // Closed: later frames write nothing more.
    Frame({press});
    EXPECT_EQ(temp.Read("input.jsonl"), whole);
}

TEST_F(InputRecorderTest, WhatIsNotAPlainFileIsRefusedWithAReasonAndNeverWaitedOn) {
    recorder.Begin(StartHeader(), {});
    for (const Testing::SpecialFile& special : Testing::specialFiles) {
        SCOPED_TRACE(special.name);
        const std::string path = temp.File(special.name);
        const int reader = special.make(path);

        EXPECT_NE(recorder.RecordTo(path), "");
        Frame({InputEvent::KeyDown('e')});
        recorder.End();

        if (reader >= 0) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0);
            ::close(reader);
        }
    }
}

TEST_F(InputRecorderTest, ShortRunIsHeldWholeFromTheStateItBeganWith) {
    const Recording::Header header = StartHeader();
    int asked = 0;
    recorder.Begin(header, [&asked] {
        ++asked;
        return std::pair{std::optional<std::string>("later save"),
                         std::optional<std::string>("later settings")};
    });
    const std::vector<std::pair<long long, InputEvent>> taken{
        {1, InputEvent::KeyDown('a')},
        {1, InputEvent::PointerDown(0, {5.0f, 6.0f})},
        {2, InputEvent::PointerUp(0, {5.0f, 6.0f})},
        {5, InputEvent::GamepadAxisMotion(Engine::GamepadAxis::LeftX, -0.75f)},
    };
    for (long long frame = 1; frame <= 6; ++frame) {
        std::vector<InputEvent> events;
        for (const auto& [at, event] : taken) {
            if (at == frame) {
                events.push_back(event);
            }
        }
        Frame(events);
    }

    std::string expected = Recording::HeaderText(header);
    for (const auto& [at, event] : taken) {
        expected += Recording::EventText(at, event);
    }
    expected += Recording::EndText(6);
    EXPECT_EQ(recorder.Held(), expected);
    EXPECT_EQ(asked, 0);
}

TEST_F(InputRecorderTest, LongRunIsHeldForItsLastHalfHourFromAStateTakenThen) {
    // Whole seconds a frame, so most of an hour is a few thousand frames.
    const double dt = 1.0;
    const long long heldFrames = static_cast<long long>(Engine::InputRecorder::heldSeconds / dt);
    const long long everyFrames = static_cast<long long>(Engine::InputRecorder::stateEverySeconds / dt);
    const auto stateAt = [](long long frame) { return "as frame " + std::to_string(frame) + " began"; };
    recorder.Begin(StartHeader(dt), [this, &stateAt] {
        const std::string now = stateAt(runtime.FrameCount());
        return std::pair{std::optional<std::string>("save " + now),
                         std::optional<std::string>("settings " + now)};
    });
    // One event a frame, each naming its frame, so the memory's events show which frames they came from.
    const auto eventOf = [](long long frame) {
        return InputEvent::MouseMotion({static_cast<float>(frame), 0.5f}, {1.0f, -1.0f});
    };

    // At moments on both sides of a state being taken and of the oldest one going.
    const std::vector<long long> looks{heldFrames + 1, 2400, 2401, 2402, 2550, 2700, 2701, 2999};
    long long frame = 0;
    for (const long long look : looks) {
        while (frame < look) {
            ++frame;
            Frame({eventOf(frame)}, dt);
        }
        SCOPED_TRACE("after frame " + std::to_string(frame));
        const std::string held = recorder.Held();
        const std::vector<std::string> lines = Lines(held);
        ASSERT_GE(lines.size(), 2u);

        std::string error;
        const std::optional<Recording::Header> header = Recording::ReadHeader(lines.front(), error);
        ASSERT_TRUE(header) << error;
        EXPECT_GE(header->startFrame, frame - heldFrames);
        EXPECT_LE(header->startFrame, frame - heldFrames + everyFrames);
        // Taken as the frame after it began: the state once the start frame had run.
        EXPECT_EQ(header->save, "save " + stateAt(header->startFrame + 1));
        EXPECT_EQ(header->settings, "settings " + stateAt(header->startFrame + 1));

        std::string expected = Recording::HeaderText(*header);
        for (long long at = header->startFrame + 1; at <= frame; ++at) {
            expected += Recording::EventText(at, eventOf(at));
        }
        expected += Recording::EndText(frame);
        EXPECT_EQ(held, expected);
    }
}

}  // namespace
