#pragma once
// The advertising system as other folders include it.

#include "ads/Ad.h"
#include "ads/AdsSequence.h"
#include "ads/ChartboostInit.h"
#include "ads/LoadRewarded.h"
#include "ads/NativeAdScene.h"
#include "ads/Reader.h"
#include "ads/Rewarded_ad.h"
#include "ads/adAvailable.h"
