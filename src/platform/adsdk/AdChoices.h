#pragma once
// The Audience Network's "why am I seeing this advert" badge that sits in the corner of
// a native advert panel; it is bound to the advert on show.

#include <memory>

#include "platform/adsdk/AudienceNativeAd.h"
#include "platform/core/Component.h"

namespace apex::adsdk {

class AdChoices : public Component {
public:
    void setAd(const std::shared_ptr<AudienceNativeAd>& ad) { ad_ = ad; }
    std::shared_ptr<AudienceNativeAd> ad() const { return ad_.lock(); }

private:
    std::weak_ptr<AudienceNativeAd> ad_;
};

}  // namespace apex::adsdk
