#pragma once
// What the house ads look like: the bottom banner and the page that covers the game (the
// interstitial or promotion, the rewarded video with its countdown, skip and close buttons), on
// an object "HouseAds" kept across scenes and drawn in the overlay layer, over every screen. Its
// frame is the house ads' hook on the main loop (HouseAds::Tick). The buttons call the provider.
#include <memory>

#include "ads/HouseAdTimers.h"
#include "core/Component.h"

class GameObject;
class Image;
class Text;
struct Sprite;

class HouseAdsView : public Component {
public:
    // Makes the object with the banner and the page, both hidden.
    static HouseAdsView* Make();
    // How many promotions the page shows in turn.
    static int PageCreatives();

    // Puts promotion CREATIVE on the page (a promotion of the banner is tagged "Sponsored").
    void ShowCreative(int creative, bool promo);
    void Refresh(bool bannerShown, const PageClock& page);

protected:
    void Frame() override;

private:
    void BuildBanner();
    void BuildPage();
    void RefreshVideo(const PageClock& page);

    // Children of this object, made with it and gone with it.
    GameObject* banner = nullptr;
    GameObject* pageObj = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* video = nullptr;
    GameObject* close = nullptr;
    GameObject* skip = nullptr;
    GameObject* ball = nullptr;
    Image* batsman = nullptr;
    Image* progress = nullptr;
    Text* shotCall = nullptr;
    Text* closeCountdown = nullptr;
    Text* videoCountdown = nullptr;
    Text* videoDone = nullptr;
    std::shared_ptr<const Sprite> batsmanReady, batsmanSwung;
    int lastCountdown = -1;  // the countdown texts are written only when the second changes
};
