#pragma once
// The match card between the menus and the first ball: both teams with logos, names and scores
// and the task in words. In the match scene (LoadingDone true) it is the match intro, which
// starts the crowd and whose tap spends the picked power-ups and starts the first ball; in the
// menu scene (LoadingDone false) it is the loading overlay (menu/LoadingOverlay.h) with a
// spinning circle and a pulsing label. The pieces both cards are built of are here.
#include <string>

#include "core/Color.h"
#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "game/ChallengeManager.h"
#include "powerups/MatchPowerUpSelect.h"

class GameObject;
class Image;
class Text;

class LoadingScreen : public Component {
public:
    explicit LoadingScreen(bool loadingDone = false) : LoadingDone(loadingDone) {}

    bool LoadingDone = false;
    Image* T1Logo = nullptr;
    Image* T2Logo = nullptr;
    Text* T1Name = nullptr;
    Text* T2Name = nullptr;
    Text* T1Score = nullptr;
    Text* T2Score = nullptr;
    Text* ChallengeText = nullptr;
    Text* Title = nullptr;  // CardTitle()
    Image* LoadingCircle = nullptr;
    Text* LoadingText = nullptr;
    // The match's power-up picks.
    Handle<MatchPowerUpSelect> PowerUps;

    // The loading animation; ends by itself once the card is no longer shown.
    Sequence StartEffect();
    // The full-screen button of the card: in the match intro starts the match (once), in the
    // overlay does nothing.
    void OnScreenTap();
    // Fills the card from the active challenge (done each time the card is shown).
    void Refresh();
    bool Tapped() const { return tapped; }

    // "45/3 (7.3 Over)".
    static std::string ScoreText(int runs, int wickets, int balls);
    // The batting team's name on the task line: the table's card names, else the full name.
    static std::string CardName(int team);
    // The card's title: "THE CHASE", or what the friend made when the chase is from a code.
    static std::string CardTitle();
    // "Score 30 runs in 18 balls to help Q.Glad win."
    static std::string TaskText(const ChallengeManager::_ChallengeDataBundle& c);

    // Builds the intro card's objects under PARENT (a full-screen panel, the teams, the task, the
    // tiles of the power-up list, a full-screen button) and binds POWERUPS to its tiles.
    static LoadingScreen* BuildMatchIntro(GameObject* parent, MatchPowerUpSelect* powerUps);

    // The pieces of both cards: the full-screen dimming on LAYER, the card's picture on CARD, and
    // the title with both sides and the task line on CARD, bound to this card.
    static void DimScreen(GameObject* layer);
    static void CardBackground(GameObject* card);
    void BuildTitleAndTeams(GameObject* card);
    // A child Image of SIZE, showing SPRITE (if any) stretched to it.
    static Image* SizedPicture(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite);
    // A team's logo, or the plain badge in its kit colour.
    static void ShowLogo(Image* logo, int team);

protected:
    void Created() override;
    void Enabled() override;
    void Started() override;

private:
    bool tapped = false;
};
