/*
 * Chooses the provider behind each ad service: the plugged-in one if there is one, otherwise
 * HouseAds, which serves as both. The choice is made anew on every call through the registry, so
 * plugging in a provider takes effect at the next call.
 */
#include "ads/AdServices.h"

#include "ads/HouseAds.h"
#include "core/Registry.h"

const char* ToString(VideoAdListener::ShowResult result) {
    switch (result) {
        case VideoAdListener::ShowResult::FAILED: return "failed";
        case VideoAdListener::ShowResult::SKIPPED: return "skipped";
        case VideoAdListener::ShowResult::FINISHED: return "finished";
    }
    // Reached only by a value outside the enum, which then counts as a failure.
    return "failed";
}

namespace {
// The providers a test plugged in; none means the house ads.
struct PluggedServices {
    AdMediationService* mediation = nullptr;
    VideoAdService* video = nullptr;
};
}  // namespace

AdMediationService& AdServices::Mediation() {
    auto& s = Registry::Get<PluggedServices>();
    return s.mediation ? *s.mediation : HouseAds::GetInstance();
}
VideoAdService& AdServices::Video() {
    auto& s = Registry::Get<PluggedServices>();
    return s.video ? *s.video : HouseAds::GetInstance();
}
void AdServices::SetMediation(AdMediationService* service) { Registry::Get<PluggedServices>().mediation = service; }
void AdServices::SetVideo(VideoAdService* service) { Registry::Get<PluggedServices>().video = service; }
void AdServices::LeaveVideo(VideoAdListener* listener) {
    // Has is asked before each Get or GetInstance, so that leaving the list never creates the
    // registry entry or the house ads during teardown.
    if (Registry::Has<PluggedServices>() && Registry::Get<PluggedServices>().video)
        Registry::Get<PluggedServices>().video->RemoveListener(listener);
    else if (Registry::Has<HouseAds>())
        HouseAds::GetInstance().RemoveListener(listener);
}
