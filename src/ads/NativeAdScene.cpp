/*
 * Loads a native advert on the first update after active is set, and fills the panel when the
 * advert reports itself loaded. The call-to-action button stays hidden from awake until the
 * advert's media has arrived. Dispose drops the advert and sets active again, which makes the next
 * update start another load.
 */
#include "ads/NativeAdScene.h"

#include "ads/AdsSequence.h"
#include "platform/core/Log.h"

namespace apex::ads {

void NativeAdScene::describe(FieldList& fields) {
    fields.add("active", active);
    fields.add("advertiserName", advertiserName);
    fields.add("socialContext", socialContext);
    fields.add("body", body);
    fields.add("sponsored", sponsored);
    fields.add("mediaView", mediaView);
    fields.add("iconImage", iconImage);
    fields.add("callToActionButton", callToActionButton);
}

NativeAdScene* NativeAdScene::ins = nullptr;

// The advert, active and clickHooked_ are left at their defaults on purpose: a copy must load its
// own advert and hook its own button, not share the source's.
NativeAdScene::NativeAdScene(const NativeAdScene& other)
    : Component(other),
      advertiserName(other.advertiserName),
      socialContext(other.socialContext),
      body(other.body),
      sponsored(other.sponsored),
      mediaView(other.mediaView),
      iconImage(other.iconImage),
      callToActionButton(other.callToActionButton),
      adChoices(other.adChoices) {}

void NativeAdScene::awake() {
    logDebug("Native ad ready to load.");
    ins = this;
    if (Button* cta = callToActionButton.get()) {
        cta->gameObject().setActive(false);
        // The network counts a press on the advert's button as a click on the advert.
        if (!clickHooked_) {
            clickHooked_ = true;
            // The listener reads nativeAd at the moment of the press, so one hook serves each
            // advert loaded later, and a press with no advert does nothing.
            cta->onClick.addListener([self = Handle<NativeAdScene>(this)] {
                if (self && self->nativeAd) self->nativeAd->click();
            });
        }
    }
}

void NativeAdScene::update() {
    if (!active) return;
    // Cleared before the load, so one request goes out rather than one per frame. A load that
    // fails is only logged; the next attempt waits until Dispose sets the flag again.
    active = false;
    load();
}

void NativeAdScene::load() {
    if (nativeAd) nativeAd->dispose();
    const std::string placement = AdsSequence::instance ? AdsSequence::instance->AdIdList.FacebookNativeId : "";
    nativeAd = adsdk::AudienceNativeAd::create(placement);
    nativeAd->registerGameObject(gameObject());
    nativeAd->onLoaded.add([this] { loaded(); });
    nativeAd->onMediaDownloaded.add([this] {
        logDebug("Native ad media downloaded");
        if (Button* cta = callToActionButton.get()) cta->gameObject().setActive(true);
    });
    nativeAd->onError.add([](const std::string& error) { logDebug("Native ad failed to load with error: " + error); });
    nativeAd->onWillLogImpression.add([] { logDebug("Native ad logged impression."); });
    nativeAd->onClicked.add([] { logDebug("Native ad clicked."); });
    nativeAd->loadAd();
    logDebug("Native ad loading...");
}

// Runs from the advert's onLoaded. The panel's parts are optional: an empty handle skips that
// text, and without a button the advert is registered with a null click object.
void NativeAdScene::loaded() {
    Button* cta = callToActionButton.get();
    nativeAd->registerForInteraction(mediaView.get(), cta ? &cta->gameObject() : nullptr, iconImage.get());
    logDebug("Native ad loaded.");
    if (adsdk::AdChoices* choices = adChoices.get()) choices->setAd(nativeAd);
    if (Text* t = advertiserName.get()) t->text = nativeAd->advertiserName();
    if (Text* t = socialContext.get()) t->text = nativeAd->socialContext();
    if (Text* t = body.get()) t->text = nativeAd->body();
    if (Text* t = sponsored.get()) t->text = nativeAd->sponsoredTranslation();
    if (cta)
        if (Text* label = cta->gameObject().getComponentInChildren<Text>(true)) label->text = nativeAd->callToAction();
}

void NativeAdScene::Dispose() {
    if (nativeAd) {
        nativeAd->dispose();
        nativeAd.reset();
    }
    // Set even when there was no advert to drop, so calling this twice still leaves one load due.
    active = true;
    logDebug("NativeAdTest was destroyed!");
}

void NativeAdScene::onDestroy() {
    Dispose();
    // Another panel may have taken ins in its own awake since; clearing it then would cut off the
    // live one.
    if (ins == this) ins = nullptr;
}

}  // namespace apex::ads
