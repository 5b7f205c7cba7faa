// The problem report's notice in the shipped scene: where the report went, or that it could not be written,
// for a few seconds whether the game goes on or stands paused under the menu, never taking a click.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProblemReports.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/ReportNoticeWindow.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using UI::Windows::PauseWindow;
using UI::Windows::ReportNoticeWindow;

class ReportNoticeTest : public Testing::GameUiScene {
protected:
    static ReportNoticeWindow& Notice() { return Window<ReportNoticeWindow>(); }

    // Whether the widget lies in the notice's tree.
    static bool OfTheNotice(const Engine::UI::Widget* widget) {
        for (const Engine::GameObject* at = widget != nullptr ? &widget->GetGameObject() : nullptr;
             at != nullptr; at = at->GetParent()) {
            if (at == &Notice().GetGameObject()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ReportNoticeTest, SaysWhereTheReportWentForAFewSecondsPlayingOrPaused) {
    ASSERT_TRUE(Started());
    struct Case {
        const char* what;
        bool paused;
        std::string folder;
        const char* says;
    };
    const Case cases[] = {
        {"written while playing", false, "reports/2026-12-25_12-30-05",
         "Problem report saved: reports/2026-12-25_12-30-05"},
        {"written while paused", true, "reports/2026-12-25_12-31-40",
         "Problem report saved: reports/2026-12-25_12-31-40"},
        {"not written", true, "", "The problem report could not be saved"},
    };
    for (const Case& c : cases) {
        if (c.paused) {
            PauseWindow::Open();
        }
        Step();
        ASSERT_FALSE(Notice().IsShown()) << c.what;
        // Raised between frames, as the report is written once a frame is over.
        Engine::ProblemReports::Of(runtime).OnWritten.Raise(c.folder);
        Step(60);
        ASSERT_TRUE(Notice().IsShown()) << c.what;
        EXPECT_EQ(Notice().noticeText->GetText(), c.says) << c.what;
        const glm::vec2 middle =
            Part(Notice(), "Background").GetComponent<Engine::UI::Widget>()->GetCanvasRect().Center();
        EXPECT_FALSE(OfTheNotice(Engine::UI::Pointer::HitTest(runtime, middle))) << c.what;

        Step(4 * 60);
        EXPECT_FALSE(Notice().IsShown()) << c.what;
        EXPECT_EQ(runtime.IsPaused(), c.paused) << c.what;
        PauseWindow::Resume();
    }
}

}  // namespace
