#pragma once
// Stand-ins for the advert networks' SDKs: loads that take time and may come back empty,
// shows that go on screen for a while, rewarded videos watched to the end or closed early.

#include "platform/adsdk/AdChoices.h"
#include "platform/adsdk/AdRequest.h"
#include "platform/adsdk/AdSdkHost.h"
#include "platform/adsdk/AdmobInterstitial.h"
#include "platform/adsdk/AdmobRewardedVideo.h"
#include "platform/adsdk/AppLovinSdk.h"
#include "platform/adsdk/AudienceInterstitial.h"
#include "platform/adsdk/AudienceNativeAd.h"
#include "platform/adsdk/AudienceRewardedVideo.h"
#include "platform/adsdk/OnScreenAdvert.h"
#include "platform/adsdk/OrrinAds.h"
#include "platform/adsdk/StartAppInterstitial.h"
#include "platform/adsdk/StartAppSdk.h"
