#pragma once
// Every load from the first network goes out with a fresh request: not aimed at children,
// and with the game's purple as the advert background.

#include "platform/adsdk/AdRequest.h"

namespace apex::ads {

inline adsdk::AdRequest CreateAdRequest() {
    adsdk::AdRequest request;
    request.tagForChildDirectedTreatment(false);
    request.addExtra("color_bg", "9B30FF");
    return request;
}

}  // namespace apex::ads
