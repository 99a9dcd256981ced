/*
 * Builds the house ads' banner and full-screen page once, then shows, hides and redraws them to
 * match the provider's state. Control runs both ways: Frame and the buttons call into HouseAds,
 * while ShowCreative and Refresh receive the promotion and the page clock to draw. Make has to
 * come first, because its two builders set the child pointers that the other methods use
 * unchecked. The video's moving picture is worked out afresh from the clock's elapsed time; the
 * only drawing state remembered between refreshes is the last countdown number.
 */
#include "ads/HouseAdsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/HouseAds.h"
#include "core/DrawLayer.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
// Our own promotions, shown in turn.
struct Creative {
    // A sprite path. If it does not load, Picture leaves the fallback colour and SetSprite leaves
    // whatever was shown before.
    const char* art;
    const char* title;
    const char* tagline;
    const char* action;
};
// ShowCreative picks an entry by remainder and PageCreatives takes the array's size, so a new
// entry joins the turn without any other change.
constexpr Creative kPages[] = {
    {"Sprites/UI/Ads/InterstitialLeague", "Run Chase Cricket", "Play the League! 8 teams, 1 trophy.", "PLAY NOW"},
    {"Sprites/UI/Ads/InterstitialSuperShot", "Super Shot!", "Smash it out of the ground.", "TRY IT NOW"},
    {"Sprites/UI/Ads/InterstitialChase", "Quick Challenge", "Pick your team. Chase the target!", "PLAY NOW"},
};
// BuildBanner does not use the action here: the whole strip is the button.
constexpr Creative kBanner = {"Sprites/UI/Ads/BannerLeague", "Run Chase Cricket", "Play the League! 8 teams, 1 trophy",
                              ""};

constexpr float kBannerHeight = 90.0f;
// The page is 960 high around a centre at 0, so its bottom edge is -480; half the banner's height
// above that puts the centre at -435.
constexpr Vec2 kBannerPos{0, -480 + kBannerHeight / 2};
constexpr Vec2 kClosePos{222, 432};
// One ball of the video takes this long: bowled down the pitch, then struck away.
constexpr float kBallLoopSeconds = 1.6f;
// The share of a loop the delivery takes; the bat meets it there.
constexpr float kContact = 0.62f;
constexpr Vec2 kBallRelease{0, 150}, kBallAtBat{8, -122}, kBallAway{-210, 250};
const char* const kShotCalls[] = {"FOUR!", "SIX!", "SIX!", "FOUR!"};

// The coloured box stands on its own until a sprite loads, and only then does white replace the
// fallback colour. A null path asks for a plain box, as the page's backdrop and the progress bar
// do.
Image* Picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size, Color fallback) {
    Image* img = ui::AddImage(parent, name, pos, size, fallback);
    if (sprite && *sprite) {
        if (auto s = Resources::LoadSprite(sprite)) {
            img->SetSprite(s, false);
            img->color = Color::White();
        }
    }
    return img;
}

void SetSprite(GameObject* obj, const char* path) {
    if (!obj) return;
    auto* img = obj->GetComponent<Image>();
    if (!img) return;
    if (auto s = Resources::LoadSprite(path)) {
        img->SetSprite(s, false);
        img->color = Color::White();
    }
}

// A path that finds nothing, or an object without a Text, is passed over in silence, so a label
// renamed in BuildPage would simply stop changing.
void SetText(GameObject* root, std::string_view path, const char* text) {
    if (GameObject* o = root->Find(path))
        if (auto* t = o->GetComponent<Text>()) t->text = text;
}

// The provider is looked up at the moment of the click; the listener holds only the method to
// call.
void OnClick(GameObject* obj, void (HouseAds::*action)()) {
    obj->AddComponent<Button>()->AddListener([action] { (HouseAds::GetInstance().*action)(); });
}
}  // namespace

// The component is attached before the builders run, since they hang the banner and the page on
// its gameObject().
HouseAdsView* HouseAdsView::Make() {
    GameObject* root = SceneManager::GetInstance().Persistent().CreateObject("HouseAds");
    root->KeepAcrossScenes();
    root->SetDrawLayer(DrawLayer::Overlays);
    auto* view = root->AddComponent<HouseAdsView>();
    view->BuildBanner();
    view->BuildPage();
    return view;
}

int HouseAdsView::PageCreatives() { return static_cast<int>(std::size(kPages)); }

void HouseAdsView::Frame() { HouseAds::GetInstance().Tick(Time::DeltaTime()); }

void HouseAdsView::BuildBanner() {
    banner = Picture(gameObject(), "Banner", kBanner.art, kBannerPos, {540, kBannerHeight}, {0.05f, 0.2f, 0.45f, 1})
                 ->gameObject();
    OnClick(banner, &HouseAds::ClickBanner);
    ui::Label(banner, "Title", kBanner.title, {10, 14}, {360, 34}, 24, Color::White(), true);
    ui::Label(banner, "Tagline", kBanner.tagline, {10, -18}, {360, 26}, 17, {1.0f, 0.86f, 0.3f, 1}, false);
    ui::Label(banner, "AdTag", "Ad", {-250, 30}, {30, 20}, 13, {0.1f, 0.1f, 0.1f, 1}, true);
    banner->SetShown(false);
}

// Both layouts hang under one page object and Refresh shows one of them at a time. The child names
// are also the paths ShowCreative searches for, so they must change together.
void HouseAdsView::BuildPage() {
    // Covers the game: touches under it go nowhere.
    pageObj = Picture(gameObject(), "Page", nullptr, {0, 0}, {540, 960}, {0.02f, 0.03f, 0.08f, 0.96f})->gameObject();

    // The interstitial and the banner's promotion page.
    interstitial = pageObj->CreateChild("Interstitial");
    // The first promotion only fills the boxes at build time; ShowCreative overwrites the art and
    // texts with the chosen one.
    Picture(interstitial, "Art", kPages[0].art, {0, 0}, {540, 960}, {0.06f, 0.32f, 0.14f, 1});
    ui::Label(interstitial, "Title", kPages[0].title, {0, 300}, {520, 64}, 46, Color::White(), true);
    // Sized to hold its longest line at this size (a longer one wraps inside the box).
    ui::Label(interstitial, "Tagline", kPages[0].tagline, {0, 236}, {520, 64}, 23, {1.0f, 0.88f, 0.35f, 1}, true);
    GameObject* action = Picture(interstitial, "BtnAction", "Sprites/UI/Ads/ActionButton", {0, -330}, {300, 84},
                                 {0.95f, 0.55f, 0.08f, 1})
                             ->gameObject();
    // Bound to the same ClosePage as the close button, so what that method allows or refuses holds
    // for both.
    OnClick(action, &HouseAds::ClosePage);
    ui::Label(action, "Label", kPages[0].action, {0, 0}, {280, 60}, 32, Color::White(), true);
    ui::Label(interstitial, "AdTag", "Ad", {-236, 440}, {60, 30}, 18, {1, 1, 1, 0.8f}, true);

    // The rewarded video.
    video = pageObj->CreateChild("Video");
    ui::Label(video, "Title", "Run Chase Cricket", {0, 330}, {520, 56}, 40, Color::White(), true);
    ui::Label(video, "Tagline", "Watch to the end to earn a free power-up", {0, 282}, {520, 32}, 21,
              {1.0f, 0.88f, 0.35f, 1}, false);
    Picture(video, "Screen", "Sprites/UI/Ads/VideoPitch", {0, 20}, {520, 460}, {0.18f, 0.55f, 0.22f, 1});
    batsman = Picture(video, "Batsman", "Sprites/UI/Ads/VideoBatsman", {40, -130}, {120, 140}, {0.9f, 0.9f, 0.9f, 1});
    batsman->raycastTarget = false;
    // Kept so that RefreshVideo can put the waiting pose back after a swing.
    batsmanReady = batsman->sprite;
    batsmanSwung = Resources::LoadSprite("Sprites/UI/Ads/VideoBatsmanSwing");
    shotCall = ui::Label(video, "ShotCall", "", {-150, 175}, {200, 70}, 54, {1.0f, 0.85f, 0.2f, 1}, true);
    Image* ballImage = Picture(video, "Ball", "Sprites/UI/Ads/VideoBall", kBallRelease, {28, 28}, {0.8f, 0.1f, 0.1f, 1});
    ballImage->raycastTarget = false;
    ball = ballImage->gameObject();
    Picture(video, "ProgressBack", nullptr, {0, -232}, {520, 10}, {1, 1, 1, 0.25f});
    // Same place and size as ProgressBack, so the bar covers the strip by the share in fillAmount.
    progress = Picture(video, "Progress", nullptr, {0, -232}, {520, 10}, {1.0f, 0.8f, 0.2f, 1});
    progress->fillMethod = Image::FillMethod::Horizontal;
    progress->fillAmount = 0;
    progress->raycastTarget = false;
    videoCountdown = ui::Label(video, "Countdown", "", {0, -290}, {520, 44}, 30, Color::White(), true);
    // Shares its place with the countdown; RefreshVideo shows one or the other by whether the
    // video is completed.
    videoDone = ui::Label(video, "Done", "Reward earned!", {0, -290}, {520, 44}, 34, {1.0f, 0.85f, 0.2f, 1}, true);
    skip = Picture(video, "BtnSkip", "Sprites/UI/Ads/SkipButton", {0, -380}, {300, 64}, {0.3f, 0.3f, 0.35f, 1})
               ->gameObject();
    OnClick(skip, &HouseAds::SkipVideo);
    ui::Label(skip, "Label", "Skip - no reward", {0, 0}, {280, 44}, 24, Color::White(), true);

    // The close button, once it is allowed, and the seconds until it is.
    close = Picture(pageObj, "BtnClose", "Sprites/UI/Ads/CloseButton", kClosePos, {64, 64}, {0.1f, 0.1f, 0.1f, 0.9f})
                ->gameObject();
    OnClick(close, &HouseAds::ClosePage);
    // Shares its place with the close button. Refresh shows the number only while an interstitial
    // or promotion cannot be closed yet; a video shows neither until closing is allowed.
    closeCountdown = ui::Label(pageObj, "CloseCountdown", "", kClosePos, {64, 64}, 26, Color::White(), true);
    pageObj->SetShown(false);
}

void HouseAdsView::ShowCreative(int creative, bool promo) {
    // The number may run past the end: with three pages, 4 picks entry 1. It must not be negative,
    // as the remainder would then be negative too.
    const Creative& c = kPages[creative % PageCreatives()];
    SetSprite(interstitial->Find("Art"), c.art);
    SetText(interstitial, "Title", c.title);
    SetText(interstitial, "Tagline", c.tagline);
    SetText(interstitial, "BtnAction/Label", c.action);
    SetText(interstitial, "AdTag", promo ? "Sponsored" : "Ad");
    // Forces the next Refresh to write its text. Otherwise a page opening on the same number the
    // last one stopped at would keep an old text.
    lastCountdown = -1;
}

void HouseAdsView::Refresh(bool bannerShown, const PageClock& page) {
    banner->SetShown(bannerShown);
    pageObj->SetShown(page.IsOpen());
    // The children keep their last state under the hidden page, and a closed clock is asked for
    // nothing more.
    if (!page.IsOpen()) return;
    // Any other kind uses the interstitial layout, the banner's promotion included.
    const bool isVideo = page.Kind() == HousePage::REWARDED_VIDEO;
    interstitial->SetShown(!isVideo);
    video->SetShown(isVideo);
    const bool canClose = page.CloseButtonShown();
    close->SetShown(canClose);
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero appears only when the time is
    // over.
    const int count = static_cast<int>(std::ceil(isVideo ? page.VideoSecondsLeft() : page.CloseSecondsLeft()));
    if (count != lastCountdown) {
        lastCountdown = count;
        if (isVideo) videoCountdown->text = "Reward in " + std::to_string(count) + " s";
        else closeCountdown->text = std::to_string(count);
    }
    closeCountdown->gameObject()->SetShown(!isVideo && !canClose);
    if (isVideo) RefreshVideo(page);
}

void HouseAdsView::RefreshVideo(const PageClock& page) {
    videoCountdown->gameObject()->SetShown(!page.Completed());
    videoDone->gameObject()->SetShown(page.Completed());
    skip->SetShown(!page.Completed());
    // A video without length counts as full instead of dividing by zero, and the bar stays at 1 if
    // the clock runs past the end.
    progress->fillAmount = page.VideoLength() > 0 ? std::min(1.0f, page.Elapsed() / page.VideoLength()) : 1.0f;
    // A ball bowled down the pitch, growing as it comes nearer, then struck away into the crowd
    // with the call of the shot, again and again.
    const float elapsed = page.Elapsed();
    // Which ball this is, and in t how far through it. At 2.8 s the loop is 1 and t is 1.2 / 1.6 =
    // 0.75: past contact, with "SIX!" called.
    const int loop = static_cast<int>(elapsed / kBallLoopSeconds);
    const float t = std::fmod(elapsed, kBallLoopSeconds) / kBallLoopSeconds;
    const bool struck = t >= kContact;
    Vec2 pos;
    float scale;
    if (!struck) {
        const float u = t / kContact;
        // The term 4u(1 - u) is 0 at both ends and 1 halfway, so it lifts the path by up to 30
        // without moving its ends. At u = 0.5 the ball is at (4, 14 + 30).
        pos = kBallRelease + (kBallAtBat - kBallRelease) * u + Vec2{0, 30 * 4 * u * (1 - u)};
        scale = 0.6f + 0.8f * u;
    } else {
        const float v = (t - kContact) / (1 - kContact);
        // Starts at the bat with scale 1.4, just where the delivery ends, so the ball does not
        // jump at contact. It shrinks to 0.5 as it flies off.
        pos = kBallAtBat + (kBallAway - kBallAtBat) * v + Vec2{0, 120 * 4 * v * (1 - v)};
        scale = 1.4f - 0.9f * v;
    }
    ball->localPosition = pos;
    ball->localScale = {scale, scale};
    // The swing holds for the first part of the ball's flight away.
    const bool swung = struck && t < kContact + 0.22f;
    // The swing shows from t = 0.62 to 0.84, about 0.99 s to 1.34 s into each ball. If its sprite
    // did not load, the batsman keeps the ready pose.
    if (batsmanSwung && batsman->sprite != (swung ? batsmanSwung : batsmanReady))
        batsman->sprite = swung ? batsmanSwung : batsmanReady;
    // The calls repeat after the last one, so loop 5 uses entry 1; before contact the text is
    // cleared.
    const char* call = struck ? kShotCalls[loop % std::size(kShotCalls)] : "";
    if (shotCall->text != call) shotCall->text = call;
}
