/*
 * Gates both kinds of ad on Init having run, and interstitials also on a countdown that each shown
 * one starts.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Core {

void AdManager::Init(bool isTestAd) {
    isTest = isTestAd;
    isReady = true;
    Engine::Log::Info(std::string("Ads ready in ") + (isTest ? "test" : "live") +
                      " mode: interstitial and rewarded video");
}

bool AdManager::ShowInterstitial() {
    if (!CanShowInterstitial()) {
        return false;
    }
    Engine::Log::Info("Interstitial shown");
    // The callback is empty because the tween serves only as a timer: CanShowInterstitial refuses
    // while it is active.
    countdown = GetRuntime().GetTweens().DelayedCall(interstitialPause, [] {}).SetLink(*this);
    return true;
}

bool AdManager::ShowRewardedVideo(const std::function<void()>& reward) {
    if (!isReady) {
        return false;
    }
    Engine::Log::Info("Rewarded video shown");
    // Calling an empty std::function would throw.
    if (reward) {
        reward();
    }
    return true;
}

}  // namespace Core
