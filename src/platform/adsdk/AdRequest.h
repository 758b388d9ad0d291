#pragma once
// What the first network's SDK is sent with every load: whether the player is to be
// treated as a child, and extra key/value pairs for the advert's look.

#include <map>
#include <string>

namespace apex::adsdk {

struct AdRequest {
    bool childDirected = false;
    bool childDirectedTagged = false;
    std::map<std::string, std::string> extras;

    AdRequest& tagForChildDirectedTreatment(const bool child) {
        childDirected = child;
        childDirectedTagged = true;
        return *this;
    }
    AdRequest& addExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

}  // namespace apex::adsdk
