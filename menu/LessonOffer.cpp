/*
 * Puts up a card that offers the batting lesson, at most once a run and until the stored state
 * says to stop. OfferIfDue opens the card that Build left hidden, and Learn or Later closes it and
 * logs the answer. Of those two, Later alone writes to the preferences, and Due reads its count
 * when the offer next comes up.
 */
#include "menu/LessonOffer.h"

#include "animation/PopupTransform.h"
#include "art/MenuPictures.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/StoredKeys.h"
#include "menu/MenuParts.h"
#include "platform/Application.h"
#include "prefs/PlayerPrefs.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

LessonOffer* LessonOffer::Build(GameObject* homeScreen, std::function<void()> learn) {
    GameObject* root = ui::AddChild(homeScreen, "LessonOffer", {0, 236});
    root->SetDrawLayer(DrawLayer::Popups);
    auto* offer = root->AddComponent<LessonOffer>();
    offer->learn = std::move(learn);
    Image* frame = ui::AddImage(root, "Frame", {0, 0}, {478, 214}, {0.96f, 0.76f, 0.22f, 1});
    Image* card = ui::AddImage(root, "Card", {0, 0}, {470, 206}, {0.07f, 0.11f, 0.27f, 0.97f});
    // The card takes its own taps; everything around it stays the home screen's.
    frame->raycastTarget = card->raycastTarget = true;
    ui::Label(card->gameObject(), "Title", "New to batting?", {0, 68}, {440, 44}, 34, Color::White(), true);
    ui::Label(card->gameObject(), "Body", "Five short steps in the nets teach the swipe, the lift and running.", {0, 20},
              {430, 48}, 19, kPaleText);
    WideButton(card->gameObject(), "BtnLearn", MenuPictures::kButtonGreen, "LEARN IN THE NETS", {-84, -56},
               [offer] { offer->Learn(); }, 0.62f);
    WideButton(card->gameObject(), "BtnLater", MenuPictures::kButtonBlue, "LATER", {156, -56}, [offer] { offer->Later(); },
               0.4f);
    root->SetShown(false);
    return offer;
}

bool LessonOffer::Due() {
    auto& prefs = PlayerPrefs::GetInstance();
    // Keys not yet stored read as 0, so a new player is due. A count of 0 or 1 still passes; 2
    // reaches kOffers and ends the offers.
    return prefs.GetInt(StoredKeys::LessonDoneKey(), 0) != 1 && prefs.GetInt(StoredKeys::LessonLaterKey(), 0) < kOffers;
}

void LessonOffer::OfferIfDue() {
    // Once a run, on the first home screen of a start that still owes the offer.
    auto& app = Application::GetInstance();
    if (!app.Setting("lesson-offer-made").empty() || !Due()) return;
    // Kept in the application's settings and not in the preferences, since it has to hold for this
    // run alone.
    app.settings.insert_or_assign("lesson-offer-made", std::string("1"));
    gameObject()->SetShown(true);
    EventLog::GetInstance().Emit("lesson_offered",
                                 {{"offer", PlayerPrefs::GetInstance().GetInt(StoredKeys::LessonLaterKey(), 0) + 1}});
}

bool LessonOffer::IsOpen() const { return gameObject()->IsShownSelf(); }

void LessonOffer::Learn() {
    if (!IsOpen()) return;
    gameObject()->SetShown(false);
    EventLog::GetInstance().Emit("lesson_offer", {{"answer", "learn"}});
    // The card is already hidden when the callback runs. Nothing is stored here, so choosing to
    // learn does not by itself end the offers.
    if (learn) learn();
}

void LessonOffer::Later() {
    // A second tap finds the card closed and stops here, so one offer raises the count by 1 at
    // most.
    if (!IsOpen()) return;
    gameObject()->SetShown(false);
    auto& prefs = PlayerPrefs::GetInstance();
    const int later = prefs.GetInt(StoredKeys::LessonLaterKey(), 0) + 1;
    {
        PlayerPrefs::Step save(prefs);
        prefs.SetInt(StoredKeys::LessonLaterKey(), later);
        prefs.Save();
    }
    EventLog::GetInstance().Emit("lesson_offer", {{"answer", "later"}, {"later", later}});
}
