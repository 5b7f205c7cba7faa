// The lines of an input recording: every event, the header and the end read back as written, exactly, and
// a damaged line is refused with a reason rather than read as something else.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Input.h"
#include "engine/tools/InputRecording.h"

namespace {

using Engine::InputEvent;
using Engine::InputEventType;
namespace Recording = Engine::Recording;
using namespace std::string_literals;

// Compares the headers field by field, so a failure names the field that was lost or changed. A
// field added to the header needs its own line here, or the round trip tests will pass without
// looking at it. Numbers are compared with no tolerance, the frame time included.
void ExpectSameHeader(const Recording::Header& read, const Recording::Header& written) {
    EXPECT_EQ(read.format, written.format);
    EXPECT_EQ(read.gameVersion, written.gameVersion);
    EXPECT_EQ(read.contentHash, written.contentHash);
    EXPECT_EQ(read.mobile, written.mobile);
    EXPECT_EQ(read.language, written.language);
    EXPECT_EQ(read.systemLanguage, written.systemLanguage);
    EXPECT_EQ(read.screenWidth, written.screenWidth);
    EXPECT_EQ(read.screenHeight, written.screenHeight);
    EXPECT_EQ(read.dt, written.dt);
    EXPECT_EQ(read.tutorial, written.tutorial);
    EXPECT_EQ(read.analytics, written.analytics);
    EXPECT_EQ(read.testBuild, written.testBuild);
    EXPECT_EQ(read.save, written.save);
    EXPECT_EQ(read.settings, written.settings);
    EXPECT_EQ(read.startFrame, written.startFrame);
}

// A line as a replay reads it: one line, its break taken off.
std::string OneLine(const std::string& text) {
    EXPECT_FALSE(text.empty());
    // The first line break must also be the last character. That rules out both a missing break
    // and a second line inside the text; with no break at all, find gives npos, which never equals
    // the size less one.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    return text.substr(0, text.size() - 1);
}

TEST(InputRecordingTest, EveryKindOfEventReadsBackExactly) {
    // Every field set on every kind, so no kind loses one; floats that print long or not at all in short.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The smallest and the largest finite float, used with both signs, try the two ends of what
    // the written number must carry.
    const float largest = std::numeric_limits<float>::max();
    // The fields follow the event's own order: type, code, position, delta, value. Codes run from
    // the lowest to the highest 32-bit integer, and the last frame, 1LL << 40, does not fit in 32
    // bits, so a reader that narrowed either would fail.
    const struct Case {
        long long frame;
        InputEvent event;
    } cases[] = {
        {1, {InputEventType::KeyDown, 'w', {0.1f, -1e-7f}, {1234.5678f, 0.0f}, 0.3f}},
        {1, {InputEventType::KeyUp, (1 << 30) | 82, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f}},
        {2, {InputEventType::MouseButtonDown, 3, {640.25f, 359.75f}, {-0.1f, 0.1f}, -1e-7f}},
        {2, {InputEventType::MouseButtonUp, 1, {tiny, -tiny}, {largest, -largest}, tiny}},
        {3, {InputEventType::MouseMotion, 0, {1234.5678f, 0.1f}, {-1e-7f, 2.5e-3f}, 0.0f}},
        {4, {InputEventType::PointerDown, 7, {0.1f, 0.2f}, {0.0f, 0.0f}, 0.0f}},
        {5, {InputEventType::PointerMove, 7, {0.30000001f, 1e7f}, {3.0f, -4.0f}, 0.0f}},
        {6, {InputEventType::PointerUp, -1, {-1e-7f, 1234.5678f}, {0.0f, 0.0f}, 0.0f}},
        {7, {InputEventType::Resize, 0, {1920.0f, 1080.0f}, {0.0f, 0.0f}, 0.0f}},
        {8, {InputEventType::GamepadButtonDown, 4, {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f}},
        {9, {InputEventType::GamepadButtonUp, 4, {0.0f, 0.0f}, {0.0f, 0.0f}, -1.0f}},
        {10, {InputEventType::GamepadAxisMotion, 2, {0.0f, 0.0f}, {0.0f, 0.0f}, -0.1f}},
        {11, {InputEventType::GamepadConnected, 2147483647, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f}},
        {12, {InputEventType::GamepadDisconnected, -2147483647 - 1, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f}},
        {1LL << 40, {InputEventType::FocusLost, 0, {0.1f, 0.1f}, {0.1f, 0.1f}, 1234.5678f}},
    };
    // The table has 15 rows, so FocusLost must have the value 14. A kind put in ahead of it shifts
    // that value and stops the build until the kind gets a row here.
    static_assert(std::size(cases) == static_cast<std::size_t>(InputEventType::FocusLost) + 1);
    for (const Case& c : cases) {
        const std::string text = Recording::EventText(c.frame, c.event);
        SCOPED_TRACE(text);
        std::string error;
        const auto read = Recording::ReadLine(OneLine(text), error);
        // Stops the test here, since the next line dereferences the result; the reader's own
        // reason is printed with the failure.
        ASSERT_TRUE(read) << error;
        // A line can be read as an event or as the end, and get_if gives null when it holds the
        // other, so the pointer is checked before its fields are.
        const auto* line = std::get_if<Recording::EventLine>(&*read);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->frame, c.frame);
        EXPECT_EQ(line->event.type, c.event.type);
        EXPECT_EQ(line->event.code, c.event.code);
        // Plain equality, not a near match: 1234.5678f written with six digits would come back as
        // 1234.57 and fail.
        EXPECT_EQ(line->event.position.x, c.event.position.x);
        EXPECT_EQ(line->event.position.y, c.event.position.y);
        EXPECT_EQ(line->event.delta.x, c.event.delta.x);
        EXPECT_EQ(line->event.delta.y, c.event.delta.y);
        EXPECT_EQ(line->event.value, c.event.value);
    }
}

TEST(InputRecordingTest, HeaderReadsBackExactlyWhateverItsFilesHold) {
    Recording::Header full;
    full.gameVersion = "1.4.2-17-gabc1234";
    full.contentHash = "9f3a0c5d11e2b7aa";
    full.mobile = true;
    full.language = "ru";
    full.systemLanguage = "en";
    full.screenWidth = 2400;
    full.screenHeight = 1080;
    // One sixtieth has no finite decimal or binary form, so the text must carry enough digits to
    // give back the very same double.
    full.dt = 1.0 / 60.0;
    full.tutorial = false;
    full.analytics = true;
    full.testBuild = true;
    // A save is a file of many lines, quotes and any language; the header stays one line all the same.
    full.save = "{\n  \"name\": \"Завод \\\"№1\\\"\",\n\t\"gears\": 12\n}\n";
    // The s suffix keeps the length of the literal. Without it the string would end at the zero
    // byte, after 16 characters, and the text behind it would never be tried.
    full.settings = "{\"volume\":0.1}\r\n\0after a zero"s;
    full.startFrame = 108000;

    // Every optional field empty, as a run with no save, no settings and no switches given.
    Recording::Header empty;
    // Just the frame time is given, and a quarter is exact in binary; the other fields keep their
    // defaults, so leaving them unset must survive the round trip too.
    empty.dt = 0.25;

    // Here the files are there but hold nothing, which must read back as empty text, whereas the
    // header above leaves both fields unset.
    Recording::Header emptyFiles = full;
    emptyFiles.save = "";
    emptyFiles.settings = "";

    // Files left in another encoding by a player's editor or a failing disk: a JSON string cannot hold
    // them, and the replay must start from the very same bytes.
    Recording::Header notText = full;
    notText.save = "{\"name\": \"\xc7\xe0\xe2\xee\xe4\"}"s;
    // Several ways of not being UTF-8 in one string: a continuation byte with no lead, a byte that
    // UTF-8 never uses, an encoded surrogate, and a lead byte at the very end with nothing after
    // it.
    notText.settings = "\x80\xff\xed\xa0\x80 cut short \xd0"s;

    // Going through OneLine also checks that the line breaks inside the save and the settings do
    // not break the header's own line.
    for (const Recording::Header& written : {full, empty, emptyFiles, notText}) {
        const std::string text = Recording::HeaderText(written);
        SCOPED_TRACE(text);
        std::string error;
        const std::optional<Recording::Header> read = Recording::ReadHeader(OneLine(text), error);
        ASSERT_TRUE(read) << error;
        ExpectSameHeader(*read, written);
    }
}

TEST(InputRecordingTest, HeaderThatIsNotOneThisGameReadsIsRefusedWithTheReason) {
    // Changes one thing in a default header and writes it out as usual, so the line is well formed
    // and the changed value is what the reader has to refuse. The parameter is auto because each
    // lambda passed in has its own type.
    const auto headerWith = [](auto change) {
        Recording::Header header;
        change(header);
        return OneLine(Recording::HeaderText(header));
    };
    // Both numbers are looked for in the reason, so it must tell the recording's format as well as
    // the one this game reads. They are worked out from formatVersion so that the row still holds
    // when that goes up.
    const std::string newer = std::to_string(Recording::formatVersion + 1);
    const std::string current = std::to_string(Recording::formatVersion);
    // Every text in reasonNames must occur in the reason. The rows go from lines that are not a
    // JSON object, through objects that are not a recording, to single bad fields. The frame time
    // is bounded on both sides: 1e-5 and 1.5 are refused as well as zero and negative values. Of
    // the hex rows, "7b2" has an odd number of digits and "7g" a character that is no hex digit.
    const struct Case {
        std::string line;
        std::vector<std::string> reasonNames;
    } cases[] = {
        {"input recording, format 1", {"JSON"}},
        {"", {"JSON"}},
        {"[\"input recording\", 1]", {"JSON"}},
        {"{\"frame\": 1, \"type\": \"KeyDown\", \"code\": 4}", {"not an input recording"}},
        {"{\"recording\": \"save\", \"format\": 1}", {"not an input recording"}},
        {"{\"recording\": \"input recording\"}", {"not an input recording"}},
        {"{\"recording\": \"input recording\", \"format\": \"1\"}", {"not an input recording"}},
        {headerWith([](Recording::Header& h) { h.format = Recording::formatVersion + 1; }), {newer, current}},
        {headerWith([](Recording::Header& h) { h.dt = 0.0; }), {"frame time"}},
        {headerWith([](Recording::Header& h) { h.dt = -1.0 / 60.0; }), {"frame time"}},
        {headerWith([](Recording::Header& h) { h.dt = 1e-5; }), {"frame time"}},
        {headerWith([](Recording::Header& h) { h.dt = 1.5; }), {"frame time"}},
        {headerWith([](Recording::Header& h) { h.startFrame = -1; }), {"first frame"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"dt\": \"fast\"}", {"wrong kind"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"screen\": [800]}", {"wrong kind"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"save\": 7}", {"wrong kind"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"save\": {\"hex\": \"7b2\"}}", {"wrong kind"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"save\": {\"hex\": \"7g\"}}", {"wrong kind"}},
        {"{\"recording\": \"input recording\", \"format\": 1, \"settings\": {\"text\": \"7b\"}}",
         {"wrong kind"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        // The error string is new for each row, so a reason found in it cannot be left over from
        // the row before.
        EXPECT_FALSE(Recording::ReadHeader(c.line, error));
        for (const std::string& name : c.reasonNames) {
            EXPECT_NE(error.find(name), std::string::npos) << error;
        }
    }
}

TEST(InputRecordingTest, DamagedLineIsRefusedWithTheReason) {
    // Each row spoils one thing, and the reason must name that thing. Where a type is checked,
    // near misses are refused rather than converted: "3" or 2.5 for a frame, true for a value,
    // three numbers for a position. 1e39 is good JSON but lies beyond the largest float, about
    // 3.4e38, so it counts as the wrong kind rather than becoming infinity.
    const struct Case {
        std::string line;
        std::string reason;
    } cases[] = {
        {"{\"frame\": 3, \"type\": \"KeyDown\"", "JSON"},
        {"frame 3 KeyDown", "JSON"},
        {"[3, \"KeyDown\"]", "JSON"},
        {"{\"type\": \"KeyDown\", \"code\": 4}", "no frame"},
        {"{\"frame\": -1, \"type\": \"KeyDown\", \"code\": 4}", "no frame"},
        {"{\"frame\": 2.5, \"type\": \"KeyDown\", \"code\": 4}", "no frame"},
        {"{\"frame\": \"3\", \"type\": \"KeyDown\", \"code\": 4}", "no frame"},
        {"{\"frame\": 3, \"type\": \"KeyPress\", \"code\": 4}", "no kind"},
        {"{\"frame\": 3, \"type\": \"keydown\", \"code\": 4}", "no kind"},
        {"{\"frame\": 3, \"code\": 4}", "no kind"},
        {"{\"frame\": 3, \"type\": 0, \"code\": 4}", "no kind"},
        {"{\"frame\": 3, \"type\": \"PointerDown\", \"code\": 0, \"position\": [1]}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"PointerDown\", \"code\": 0, \"position\": [1, 2, 3]}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"PointerDown\", \"code\": 0, \"position\": [1, \"2\"]}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"PointerDown\", \"code\": 0, \"position\": {\"x\": 1, \"y\": 2}}",
         "wrong kind"},
        {"{\"frame\": 3, \"type\": \"PointerDown\", \"code\": 0, \"position\": \"1,2\"}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"MouseMotion\", \"code\": 0, \"delta\": [1e39, 0]}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"MouseMotion\", \"code\": 0, \"delta\": null}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"GamepadAxisMotion\", \"code\": 0, \"value\": \"0.5\"}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"GamepadAxisMotion\", \"code\": 0, \"value\": null}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"GamepadAxisMotion\", \"code\": 0, \"value\": true}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"GamepadAxisMotion\", \"code\": 0, \"value\": 1e39}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"KeyDown\", \"code\": \"w\"}", "wrong kind"},
        {"{\"frame\": 3, \"type\": \"KeyDown\", \"code\": 1.5}", "wrong kind"},
        {"{\"end\": \"40\"}", "end"},
        {"{\"end\": -1}", "end"},
        {"{\"end\": 40.5}", "end"},
        {"{\"end\": null}", "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(Recording::ReadLine(c.line, error));
        // Looks for a part of the reason only, so its wording may change as long as the key words
        // stay.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(InputRecordingTest, EndReadsBackAsTheEndWithItsFrame) {
    // Zero is the end of a run that took no frame, and must be accepted although -1 is refused;
    // 1LL << 40 shows that the frame is not cut to 32 bits.
    for (const long long frame : {0LL, 1LL, 216000LL, 1LL << 40}) {
        const std::string text = Recording::EndText(frame);
        SCOPED_TRACE(text);
        std::string error;
        const auto read = Recording::ReadLine(OneLine(text), error);
        ASSERT_TRUE(read) << error;
        const auto* end = std::get_if<Recording::EndLine>(&*read);
        // An end line must not come back as an event: get_if gives null in that case, and the test
        // stops before using the pointer.
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->frame, frame);
    }
}

}  // namespace
