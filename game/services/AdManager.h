// The ads manager: an interstitial and a rewarded-video slot, with a pause between interstitials.
#pragma once

#include <functional>

#include "engine/core/Tweens.h"
#include "game/core/Singleton.h"

namespace Core {

class AdManager final : public Singleton<AdManager> {
public:
    static constexpr double interstitialPause = 10.0;

    void Init(bool isTestAd);
    bool IsReady() const { return isReady; }
    // Shows the interstitial unless the pause after the last one is still running.
    bool ShowInterstitial();
    bool CanShowInterstitial() const { return isReady && !countdown.IsActive(); }
    // Shows the rewarded video and grants the reward when it has been watched.
    bool ShowRewardedVideo(const std::function<void()>& reward);

private:
    bool isReady = false;
    bool isTest = true;
    Engine::TweenHandle countdown;
};

}  // namespace Core
