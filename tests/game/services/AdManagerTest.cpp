// The ads manager: both slots ready after Init, and a 10-second pause after each interstitial.
#include <gtest/gtest.h>

#include "game/services/AdManager.h"
#include "tests/support/RuntimeTest.h"

namespace {

using AdManagerTest = Testing::RuntimeTest;

TEST_F(AdManagerTest, InterstitialsWaitTenSecondsOfGameTimeBetweenShowings) {
    auto& ads = runtime.CreateObject("AdManager").AddComponent<Core::AdManager>();
    EXPECT_FALSE(ads.ShowInterstitial()) << "nothing shows before Init";
    ads.Init(true);
    EXPECT_TRUE(log.Contains("Ads ready in test mode: interstitial and rewarded video"));
    EXPECT_TRUE(ads.ShowInterstitial());
    // 599 frames of 1/60 s make 9.98 s, just short of the pause; the single step after the refusal
    // completes 600 frames, or 10 s.
    Step(599);
    EXPECT_FALSE(ads.ShowInterstitial());
    Step();
    EXPECT_TRUE(ads.CanShowInterstitial());
    EXPECT_TRUE(ads.ShowInterstitial());

    int rewards = 0;
    EXPECT_TRUE(ads.ShowRewardedVideo([&] { ++rewards; }));
    // No step lies in between: the reward callback has run by the time the call returns.
    EXPECT_EQ(rewards, 1) << "rewarded videos are not held back by the interstitial pause";
    // Four attempts were made; the two refused ones log no showing.
    EXPECT_EQ(log.Count("Interstitial shown"), 2);
}

}  // namespace
