#pragma once
// The native advert panel of the pause and quest-end screens: the first time it is shown
// (and again the first time after each Dispose) it loads one Audience Network native
// advert and lays its texts into the panel. The quest controller reaches it through `ins`.

#include <memory>

#include "platform/core/Fields.h"
#include "platform/adsdk/AdChoices.h"
#include "platform/adsdk/AudienceNativeAd.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace apex::ads {

class NativeAdScene : public Component {
public:
    static NativeAdScene* ins;

    bool active = true;  // a load is due the next time the panel is shown
    std::shared_ptr<adsdk::AudienceNativeAd> nativeAd;
    Handle<Text> advertiserName;
    Handle<Text> socialContext;
    Handle<Text> body;
    Handle<Text> sponsored;
    Handle<GameObject> mediaView;
    Handle<GameObject> iconImage;
    Handle<Button> callToActionButton;
    Handle<adsdk::AdChoices> adChoices;

    NativeAdScene() = default;
    NativeAdScene(const NativeAdScene& other);

    void describe(FieldList& fields) override;
    void awake() override;
    void update() override;
    void onDestroy() override;
    // Lets the advert go; the next time the panel shows, a fresh one loads.
    void Dispose();

private:
    void load();
    void loaded();

    bool clickHooked_ = false;
};

}  // namespace apex::ads
