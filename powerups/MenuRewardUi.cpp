#include "powerups/MenuRewardUi.h"

#include <string>

#include "animation/PopupTransform.h"
#include "art/HudPictures.h"
#include "audio/ButtonSound.h"
#include "art/PowerUpPictures.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpRow.h"
#include "powerups/RewardAdPopUp.h"
#include "powerups/RewardGrant.h"
#include "powerups/RewardResultPanel.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace PP = PowerUpPictures;

namespace {
constexpr Color kGoldText{0.98f, 0.80f, 0.25f, 1};
constexpr Color kPaleText{0.85f, 0.90f, 1.0f, 1};
constexpr Color kDim{0, 0, 0, 0};  // the transition fades it in to 200/255

// Where the openers stand: the home screen's top corners, clear of its logo and buttons.
constexpr Vec2 kOfferOpenerPos{196, 404};
constexpr Vec2 kInventoryOpenerPos{-196, 404};
constexpr float kOpenerShown = 84;  // drawn this wide
// The inventory's rows, top to bottom.
constexpr float kFirstRowY = 292;
constexpr float kRowStep = 62;

// A picture of SPRITE drawn at SIZE (the plain rectangle FALLBACK shows when it is missing).
Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
               Color fallback = Color::White(), bool touch = false) {
    Image* img = ui::AddImage(parent, name, pos, size, fallback);
    img->raycastTarget = touch;
    if (sprite.empty()) return img;  // a plain rectangle by design
    if (auto s = Resources::LoadSprite(sprite)) {
        img->SetSprite(s, false);
        img->color = Color::White();
    }
    return img;
}

// A picture the player taps: its button (with the menus' click sound), for the caller's listeners.
Button* Clickable(Image* img) {
    img->raycastTarget = true;
    auto* sound = img->gameObject()->AddComponent<ButtonSound>();
    auto* button = img->gameObject()->AddComponent<Button>();
    button->AddListener([sound] { sound->OnButtonClick(); });
    return button;
}

// A pop-up: a dim full screen that swallows taps and the card that springs up over it.
struct Modal {
    GameObject* root;
    GameObject* card;
    PopupTransform* transition;
};
Modal MakeModal(GameObject* parent, const std::string& name, const std::string& title, const std::string& cardSprite,
                Vec2 cardSize, Vec2 cardPos) {
    GameObject* root = ui::AddChild(parent, name, {0, 0});
    root->SetDrawLayer(DrawLayer::Popups);
    Image* dim = Picture(root, "Dim", "", {0, 0}, {540, 960}, kDim, true);
    GameObject* card =
        Picture(root, "Card", cardSprite, cardPos, cardSize, {0.07f, 0.11f, 0.27f, 0.96f}, true)->gameObject();
    ui::Label(card, "Title", title, {0, cardSize.y / 2 - 48}, {cardSize.x - 100, 44}, 30, Color::White(), true);
    auto* pop = root->AddComponent<PopupTransform>();
    pop->ContentPanel = card;
    pop->BgPatch = dim;
    return {root, card, pop};
}

// The round close button at a card's top right corner.
Button* CornerClose(GameObject* card, Vec2 cardSize) {
    Image* x = Picture(card, "BtnClose", "Sprites/UI/Ads/CloseButton", {cardSize.x / 2 - 34, cardSize.y / 2 - 34},
                       {56, 56}, {0.6f, 0.1f, 0.1f, 1});
    return Clickable(x);
}

// A wide captioned button (the HUD's button picture).
Button* WideButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos) {
    Image* img = Picture(parent, name, HudPictures::kButton, pos, {240, 80}, {0.2f, 0.6f, 0.25f, 1});
    ui::Label(img->gameObject(), "Caption", caption, {0, 2}, {220, 40}, 26, Color::White(), true);
    return Clickable(img);
}

Button* Opener(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption, Vec2 pos) {
    Image* img = Picture(parent, name, sprite, pos, {kOpenerShown, kOpenerShown}, {0.9f, 0.4f, 0.2f, 1});
    ui::Label(img->gameObject(), "Caption", caption, {0, -54}, {140, 24}, 15, Color::White(), true);
    return Clickable(img);
}

// Both reward panels: a card with the power-up's picture standing in a light burst, texts below
// and an OK button that closes the panel.
struct ResultCard {
    Modal modal;
    Image* icon;
};
ResultCard MakeResultCard(GameObject* parent, const std::string& name, const std::string& title) {
    const Vec2 size{PP::kOfferW, PP::kOfferH};
    Modal m = MakeModal(parent, name, title, PP::kOfferCard, size, {0, 20});
    Picture(m.card, "Burst", PP::kRewardBurst, {0, 70}, {PP::kBurstSize, PP::kBurstSize}, {1, 0.85f, 0.3f, 0.2f});
    Image* icon = Picture(m.card, "Icon", PP::kIcons[0], {0, 70}, {PP::kIconSize, PP::kIconSize});
    icon->sprite = nullptr;  // the earned power-up's icon comes with the grant
    Button* ok = WideButton(m.card, "BtnOk", "OK", {0, -195});
    PopupTransform* t = m.transition;
    ok->AddListener([t] { t->OnClosePopUp(); });
    return {m, icon};
}

void BuildRow(GameObject* list, PowerUpData::PW_ID id, int index, PopupTransform* inventory,
              RewardResultPanel* result, MenuRewardUi& ui) {
    const std::string name = std::string("Row_") + MatchPowerUpSelect::PwName(id);
    GameObject* row = Picture(list, name, PP::kRowPlate, {0, kFirstRowY - index * kRowStep}, {PP::kRowW, PP::kRowH},
                              {0.15f, 0.22f, 0.5f, 0.9f})
                          ->gameObject();
    Image* icon = Picture(row, "Icon", PP::kIcons[id], {-203, 0}, {50, 50});
    ui::Label(row, "Name", PowerUpReward::DisplayName(id), {-102, 10}, {146, 24}, 15, Color::White(), true);
    ui::Label(row, "Effect", PowerUpReward::Effect(id), {-102, -12}, {146, 20}, 12, kPaleText, false);
    Text* count = ui::Label(row, "Count", "", {-2, 0}, {56, 40}, 26, kGoldText, true);
    Image* more = Picture(row, "BtnAddMore", PP::kAddMore, {55, 0}, {PP::kAddMoreSize, PP::kAddMoreSize},
                          {0.2f, 0.7f, 0.3f, 1});
    Image* watch = Picture(row, "BtnWatch", PP::kWatchButton, {158, 0}, {PP::kWatchW, PP::kWatchH},
                           {0.9f, 0.4f, 0.2f, 1});
    Text* counter = ui::Label(watch->gameObject(), "CounterLabel", "", {-18, 0}, {30, 36}, 24, Color::White(), true);
    ui::Label(watch->gameObject(), "Reward", "for +5", {30, 0}, {70, 36}, 17, Color::White(), true);

    PowerUpRow::Setup s;
    s.PowerId = id;
    s.PowerUpIcon = icon;
    s.CountText = count;
    s.CounterLabel = counter;
    s.AdsNeededToShow = AdsNeededFor(id);
    s.RewardItem = id;  // a row earns more of its own power-up
    s.Inventory = inventory;
    s.RewardResult = result;
    auto* r = row->AddComponent<PowerUpRow>(s);
    Clickable(more)->AddListener([r] { r->OnAddMore(); });
    Clickable(watch)->AddListener([r] { r->OnWatchForItem(); });
    ui.rows[id] = r;
}

// Showing a pop-up's object runs its show transition; one already up stays as it is.
void ShowPopup(GameObject* popup) {
    if (popup && !popup->IsShownSelf()) popup->SetShown(true);
}
}  // namespace

int AdsNeededFor(PowerUpData::PW_ID pwid) {
    if (pwid >= PowerUpData::SILVER_STRENGTH && pwid <= PowerUpData::SILVER_TIMING) return 2;
    if (pwid >= PowerUpData::IRON_STRENGTH && pwid <= PowerUpData::IRON_TIMING) return 1;
    return 3;
}

void MenuRewardUi::OpenRewardAdPopUp() const {
    if (offer) offer->Open();
}

void MenuRewardUi::OpenInventory() const { ShowPopup(PW_Inventory); }

MenuRewardUi BuildMenuRewardUi(GameObject* menuRoot, GameObject* homeScreen) {
    MenuRewardUi ui;
    RewardResultPanel* panel = nullptr;
    if (!menuRoot) {
        Log::Warn("powerups: no menu to build the reward screens in");
        return ui;
    }
    GameObject* root = ui::AddChild(menuRoot, "Rewards", {0, 0});

    // The openers, on the home screen.
    GameObject* openers = homeScreen ? homeScreen : root;
    ui.RewardPopUpBTN = Opener(openers, "BtnRewardPopUp", PP::kVideoOpener, "FREE POWER-UP", kOfferOpenerPos);
    ui.InventoryBTN = Opener(openers, "BtnInventory", PP::kInventoryOpener, "POWER-UPS", kInventoryOpenerPos);

    // The inventory; its rows come once the result pop-up, opened over it, exists.
    const Vec2 invSize{PP::kInventoryW, PP::kInventoryH};
    Modal inv = MakeModal(root, "PW_Inventory", "POWER-UPS", PP::kInventoryCard, invSize, {0, 0});
    ui.PW_Inventory = inv.root;
    ui.inventory = inv.transition;
    ui::Label(inv.card, "HeadCount", "HAVE", {-2, 338}, {60, 22}, 13, kPaleText, true);
    ui::Label(inv.card, "HeadMore", "RANDOM", {55, 338}, {80, 22}, 13, kPaleText, true);
    ui::Label(inv.card, "HeadWatch", "WATCH FOR 5", {158, 338}, {150, 22}, 13, kPaleText, true);
    GameObject* list = ui::AddChild(inv.card, "Rows", {0, 0});
    ui::Label(inv.card, "Hint", "+ plays a video for a random power-up", {0, -372}, {440, 26}, 17, kPaleText);
    ui::Label(inv.card, "Hint2", "Watch enough videos on a row to win 5 of it", {0, -398}, {440, 26}, 17, kPaleText);
    PopupTransform* invT = inv.transition;
    CornerClose(inv.card, invSize)->AddListener([invT] { invT->OnClosePopUp(); });

    // The result pop-up of a row's grant (it hides itself as it is made).
    ResultCard result = MakeResultCard(root, "RewardResult", "REWARD!");
    GameObject* resultCard = result.modal.card;
    panel = result.modal.root->AddComponent<RewardResultPanel>(result.modal.transition);
    panel->ItemImage = result.icon;
    panel->ItemInfo = ui::Label(resultCard, "ItemInfo", "", {0, -62}, {400, 54}, 21, Color::White(), true);
    panel->ItemTag = ui::Label(resultCard, "ItemTag", "", {0, -112}, {400, 32}, 22, kGoldText, true);
    ui.RewardResult = panel;
    ui.rewardResultPopup = result.modal.root;
    for (int id = 0; id < PowerUpData::TOTAL_PW; id++)
        BuildRow(list, static_cast<PowerUpData::PW_ID>(id), id, inv.transition, panel, ui);

    // The offer.
    const Vec2 offerSize{PP::kOfferW, PP::kOfferH};
    Modal offerModal = MakeModal(root, "RewardAdPop", "FREE POWER-UP", PP::kOfferCard, offerSize, {0, 20});
    ui.RewardAdPop = offerModal.root;
    GameObject* oc = offerModal.card;
    Picture(oc, "Burst", PP::kRewardBurst, {0, 80}, {PP::kBurstSize, PP::kBurstSize}, {1, 0.85f, 0.3f, 0.2f});
    const PowerUpData::PW_ID shown[] = {PowerUpData::GOLD_STRENGTH, PowerUpData::SUPER_SHOT, PowerUpData::REVERSE_BALL};
    for (int i = 0; i < 3; i++)
        Picture(oc, std::string("Sample") + std::to_string(i), PP::kIcons[shown[i]], {(i - 1) * 104.0f, i == 1 ? 100.0f : 70.0f},
                {PP::kIconSize, PP::kIconSize});
    auto* offer = offerModal.root->AddComponent<RewardAdPopUp>();
    offer->TextContent = ui::Label(oc, "TextContent", "", {0, -40}, {400, 60}, 23, Color::White(), true);
    offer->SetContentString("Watch a short video and win a random power-up!");
    offer->BtnShowAd = WideButton(oc, "BtnShowAd", "WATCH", {0, -150});
    offer->BtnShowAd->AddListener([offer] { offer->OnShowAd(); });
    offer->BtnShowPop = ui.RewardPopUpBTN->gameObject();
    CornerClose(oc, offerSize)->AddListener([offer] { offer->Close(); });
    ui.offer = offer;

    // The reward panel of the offer's (and the add-more buttons') random power-up.
    ResultCard reward = MakeResultCard(root, "RewardPanel", "YOU WON!");
    ui.rewardPanel = reward.modal.root;
    ui.RewardResultIcon = reward.icon;
    offer->RewardResultIcon = reward.icon;
    offer->RewardResultName =
        ui::Label(reward.modal.card, "Name", "", {0, -64}, {400, 40}, 28, kGoldText, true);
    offer->RewardResultEffect = ui::Label(reward.modal.card, "Effect", "", {0, -100}, {400, 30}, 20, kPaleText, false);

    // Every pop-up waits hidden; the result panel hid itself as it was made.
    for (GameObject* p : {inv.root, offerModal.root, reward.modal.root}) p->SetShown(false);

    ui.RewardPopUpBTN->AddListener([offer] { offer->Open(); });
    GameObject* invRoot = inv.root;
    ui.InventoryBTN->AddListener([invRoot] { ShowPopup(invRoot); });
    return ui;
}
