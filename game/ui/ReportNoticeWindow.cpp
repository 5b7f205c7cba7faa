#include "game/ui/ReportNoticeWindow.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemReports.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"

namespace UI::Windows {

using Localization::Localizator;

void ReportNoticeWindow::OnStart() {
    Engine::ProblemReports::Of(GetRuntime()).OnWritten.Join(Core::Bind(*this, &ReportNoticeWindow::Written));
}

void ReportNoticeWindow::Written(const std::string& folder) {
    if (noticeText) {
        noticeText->SetText(folder.empty() ? Localizator::GetTextUI("ReportFailed")
                                           : Engine::Format(Localizator::GetTextUI("ReportWritten"), folder));
    }
    secondsLeft = shownSeconds;
    SetActive(background, true);
}

void ReportNoticeWindow::Update() {
    if (!IsShown()) {
        return;
    }
    // A report is mostly asked for from the pause menu, where the game's time stands still: there each frame
    // counts as long as the last one that ran.
    const double frame = GetRuntime().DeltaTime();
    if (frame > 0.0) {
        lastStep = frame;
    }
    secondsLeft -= frame > 0.0 ? frame : lastStep;
    if (secondsLeft <= 0.0) {
        SetActive(background, false);
    }
}

}  // namespace UI::Windows
