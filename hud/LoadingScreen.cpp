/*
 * Builds and runs the card shown before the first ball, and also the animated waiting screen that
 * shares its class. LoadingDone chooses between them: with it set, the crowd sound plays and a tap
 * starts the match; without it, the screen starts hidden, ignores taps and animates while shown.
 * Both take their texts from the current challenge through Refresh, which Enabled calls.
 * BuildMatchIntro lays out the layer, the card and the power-up tiles. A tile's tap goes to
 * MatchPowerUpSelect, while a tap on the layer goes to OnScreenTap, which hides the card, has the
 * picks used and asks the controller for the first ball.
 */
#include "hud/LoadingScreen.h"

#include <array>
#include <cctype>
#include <cmath>

#include "art/PowerUpPictures.h"
#include "audio/SoundHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "game/CodeChallenges.h"
#include "game/TeamData.h"
#include "match/GamePlayController.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/RewardGrant.h"
#include "powerups/PowerUpData.h"
#include "powerups/PowerUpSelectElement.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr Color kDim{0.02f, 0.04f, 0.10f, 0.92f};
constexpr Color kGoldText{0.98f, 0.80f, 0.25f, 1};
constexpr Color kPaleText{0.85f, 0.90f, 1.0f, 1};
constexpr Vec2 kLogoSize{120, 120};

}  // namespace

Image* LoadingScreen::SizedPicture(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite) {
    Image* img = ui::AddImage(parent, name, pos, size);
    img->SetSprite(Resources::LoadSprite(sprite), false);
    return img;
}

// Sets sprite and colour together on each path, because Refresh may call this again on the same
// image: a real logo must be drawn in white, or the tint of an earlier badge would stay on it.
void LoadingScreen::ShowLogo(Image* logo, int team) {
    if (!logo) return;
    if (auto sprite = TeamData::GetLogo(team)) {
        logo->sprite = sprite;
        logo->color = Color::White();
    } else {
        logo->sprite = Resources::LoadSprite(PowerUpPictures::kTeamBadge);
        // A kit colour with zero alpha counts as no colour and leaves the badge white. Any other
        // is used at full opacity, so a half-transparent kit colour does not fade the badge.
        Color kit = TeamData::GetKitColor(team);
        logo->color = kit.a > 0 ? Color{kit.r, kit.g, kit.b, 1} : Color::White();
    }
}

namespace {
// The two sides and the task line.
void BuildTeams(GameObject* card, LoadingScreen* screen, float top) {
    // The positions hang from top, the centre line of the logos. With the 300 that
    // BuildTitleAndTeams passes, names sit at 212, scores at 180 and the task line at 73. The
    // empty labels get their words from Refresh.
    screen->T1Logo = ui::AddImage(card, "T1Logo", {-130, top}, kLogoSize);
    screen->T2Logo = ui::AddImage(card, "T2Logo", {130, top}, kLogoSize);
    ui::Label(card, "Versus", "VS", {0, top}, {80, 40}, 30, kGoldText, true);
    screen->T1Name = ui::Label(card, "T1Name", "", {-130, top - 88}, {220, 30}, 22, Color::White(), true);
    screen->T2Name = ui::Label(card, "T2Name", "", {130, top - 88}, {220, 30}, 22, Color::White(), true);
    screen->T1Score = ui::Label(card, "T1Score", "", {-130, top - 120}, {220, 28}, 20, kPaleText, false);
    screen->T2Score = ui::Label(card, "T2Score", "", {130, top - 120}, {220, 28}, 20, kPaleText, false);
    screen->ChallengeText = ui::Label(card, "ChallengeText", "", {0, top - 227}, {440, 64}, 22, kGoldText, true);
}

// A null label is skipped, so Refresh also works on a screen that was built without some of its
// texts.
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

// One tile of the pre-match list: frame, icon, count and tick; its button picks the power-up.
// The kind a tile's column holds, written on the tile.
const char* KindName(PowerUpData::PW_ID id) {
    static constexpr const char* kinds[3] = {"STRENGTH", "ACCURACY", "TIMING"};
    // Relies on the ids running through the three kinds within each grade: id 4 gives 4 % 3 = 1,
    // "ACCURACY". Reordering PW_ID would put wrong names on the tiles.
    return kinds[id % 3];
}

// A tapped tile says on the card what it does (HINT: the line under the list's title).
void BuildTile(GameObject* content, MatchPowerUpSelect* owner, PowerUpData::PW_ID id, Vec2 pos, Text* hint) {
    GameObject* tile = content->CreateChild(std::string("Tile_") + MatchPowerUpSelect::PwName(id));
    tile->localPosition = pos;
    auto* frame = tile->AddComponent<Image>();
    frame->SetSprite(Resources::LoadSprite(PowerUpPictures::kTileFrame), false);
    frame->size = {static_cast<float>(PowerUpPictures::kTileW), static_cast<float>(PowerUpPictures::kTileH)};
    ui::Label(tile, "Kind", KindName(id), {0, 50}, {116, 18}, 13, kPaleText, true);
    Image* icon = LoadingScreen::SizedPicture(tile, "Icon", {0, 6}, {70, 70}, PowerUpPictures::kIcons[id]);
    // A power-up the player has none of stays on the list, faded, and cannot be picked.
    if (PowerUpData::GetInstance().GetPowerUpCount(id) <= 0) icon->color.a = 0.4f;
    Text* count = ui::Label(tile, "Count", "", {0, -43}, {110, 24}, 21, Color::White(), true);
    Image* tick = LoadingScreen::SizedPicture(tile, "Tick", {44, 44}, {38, 38}, PowerUpPictures::kTick);
    auto* element = tile->AddComponent<PowerUpSelectElement>();
    element->Bind(count, tick, id);
    auto* button = tile->AddComponent<Button>();
    // The listener keeps plain pointers to owner and hint, so both must live as long as the tile
    // can be tapped. Either may be null: without an owner a tap only changes the hint, and without
    // a hint it only picks.
    button->AddListener([owner, id, hint] {
        if (owner) owner->OnPowerUpClick(id);
        if (!hint) return;
        std::string effect = PowerUpReward::Effect(id);
        // The first letter is lowered because the effect follows a name and a colon on the same
        // line. The cast to unsigned char is needed since tolower is undefined for negative char
        // values.
        if (!effect.empty()) effect[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(effect[0])));
        hint->text = std::string(PowerUpReward::DisplayName(id)) + ": " + effect;
    });
}
}  // namespace

// Balls become overs and odd balls, not a decimal fraction: 45 runs, 2 wickets and 20 balls give
// "45/2 (3.2 Over)", as 20 is three overs and two balls.
std::string LoadingScreen::ScoreText(int runs, int wickets, int balls) {
    return std::to_string(runs) + "/" + std::to_string(wickets) + " (" + std::to_string(balls / 6) + "." +
           std::to_string(balls % 6) + " Over)";
}

std::string LoadingScreen::CardName(int team) {
    struct Row {
        const char* shortName;
        const char* cardName;
    };
    static constexpr Row table[] = {{"KKR", "Q.Glad"}, {"MI", "M.Sul"}, {"RCB", "Lal.Q"},
                                    {"KXIP", "Zalmi"}, {"RR", "I.Uni"}, {"SRH", "K.K"}};
    const std::string& shortName = TeamData::ShortName(team);
    for (const Row& r : table)
        if (shortName == r.shortName) return r.cardName;
    // The other sides have no card name; their full name reads better than a gap.
    return TeamData::FullName(team);
}

// Serves both the card and the intro_shown event, so a change of wording here also changes what
// the log records.
std::string LoadingScreen::TaskText(const ChallengeManager::_ChallengeDataBundle& c) {
    return "Score " + std::to_string(c.runsToMake) + " runs in " + std::to_string(c.ballToFace) + " balls to help " +
           CardName(c.battingTeamId) + " win.";
}

void LoadingScreen::Created() {
    if (!LoadingDone) gameObject()->SetShown(false);
}

void LoadingScreen::Enabled() {
    Refresh();
    if (LoadingDone) {
        const auto c = ChallengeManager::GetInstance().CurrentChallenge();
        EventLog::GetInstance().Emit("intro_shown", {{"batting", TeamData::ShortName(c.battingTeamId)},
                                                     {"bowling", TeamData::ShortName(c.bowlingTeamId)},
                                                     {"first_innings", c.isFirstInnings},
                                                     {"task", TaskText(c)}});
    } else {
        // Shown again after a load that never came: the circle must not stand still.
        StartSequence(StartEffect());
    }
}

void LoadingScreen::Started() {
    if (!LoadingDone) return;
    auto& sound = SoundHelper::GetInstance();
    // Must come before the crowd loop is started, or it would silence that loop as well.
    sound.StopAllSound();
    sound.PlayLoopSound(SoundHelper::BG_CROWD, false);
}

// The left side (T1) is the one that bats first. In a first innings that is the batting side, with
// "Yet to bat" opposite. In a second innings it is the bowling side with its finished score from
// the opp fields, and the side now batting moves to the right.
void LoadingScreen::Refresh() {
    const auto c = ChallengeManager::GetInstance().CurrentChallenge();
    const int bat = c.battingTeamId, bowl = c.bowlingTeamId;
    const std::string batScore = ScoreText(c.currentRun, c.currentWicket, c.currentBall);
    if (c.isFirstInnings) {
        ShowLogo(T1Logo, bat);
        ShowLogo(T2Logo, bowl);
        SetText(T1Name, TeamData::FullName(bat));
        SetText(T2Name, TeamData::FullName(bowl));
        SetText(T1Score, batScore);
        SetText(T2Score, "Yet to bat");
    } else {
        ShowLogo(T1Logo, bowl);
        ShowLogo(T2Logo, bat);
        SetText(T1Name, TeamData::FullName(bowl));
        SetText(T2Name, TeamData::FullName(bat));
        SetText(T1Score, ScoreText(c.oppRun, c.oppWicket, c.oppBall));
        SetText(T2Score, batScore);
    }
    SetText(ChallengeText, TaskText(c));
    SetText(Title, CardTitle());
}

// Without an active code the title is the plain one. With a code but no result from the other
// player it names a friend's chase, and with a result it shows the score to beat in capitals. The
// check on Theirs() must stay ahead of the dereference below it.
std::string LoadingScreen::CardTitle() {
    const auto& codes = CodeChallenges::GetInstance();
    if (!codes.IsActive()) return "THE CHASE";
    if (!codes.Theirs()) return "A FRIEND'S CHASE";
    std::string beat = CodeChallenges::BeatText(*codes.Theirs());
    for (char& ch : beat) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return beat;
}

// Turns the circle 5 degrees each fixed step and pulses the text, which shrinks as it grows
// opaque. The loop ends once the object is hidden, so Enabled has to start a new sequence at each
// showing.
Sequence LoadingScreen::StartEffect() {
    Vec2 scale = LoadingText && LoadingText->gameObject() ? LoadingText->gameObject()->localScale : Vec2{1, 1};
    float angle = LoadingCircle && LoadingCircle->gameObject() ? LoadingCircle->gameObject()->localRotation : 0;
    Color colour = LoadingText ? LoadingText->color : Color::White();
    colour.a = 0.3f;
    bool rising = true;
    // A quarter of the fade step, so size and alpha reach their limits together: fading over 0.8
    // of alpha (0.2 to 1) changes the scale by 0.2 (1 to 0.8).
    const float scaleStep = Time::FixedDeltaTime() * 0.25f;
    const float fadeStep = Time::FixedDeltaTime();
    while (gameObject()->IsShown()) {
        // Kept within one turn so a long load does not wear the angle's precision away.
        angle = std::fmod(angle - 5.0f, 360.0f);
        if (LoadingCircle && LoadingCircle->gameObject()) LoadingCircle->gameObject()->localRotation = angle;
        if (rising) {
            colour.a += fadeStep;
            scale.x -= scaleStep;
            scale.y -= scaleStep;
            if (colour.a >= 1) {
                // Alpha and scale are set to exact limits at each turn, so rounding errors, and a
                // first rise that starts from 0.3 rather than 0.2, do not carry over into later
                // pulses.
                colour.a = 1;
                scale = {0.8f, 0.8f};
                rising = false;
            }
        } else {
            colour.a -= fadeStep;
            scale.x += scaleStep;
            scale.y += scaleStep;
            if (colour.a <= 0.2f) {
                colour.a = 0.2f;
                scale = {1, 1};
                rising = true;
            }
        }
        if (LoadingText) {
            if (LoadingText->gameObject()) LoadingText->gameObject()->localScale = scale;
            LoadingText->color = colour;
        }
        co_await WaitFixedStep();
    }
}

void LoadingScreen::OnScreenTap() {
    if (!LoadingDone) return;
    // The card hides on the first tap, but a second tap in the same frame must not start a second ball.
    if (tapped) return;
    tapped = true;
    // The parent is hidden rather than the card alone, because in the match intro it holds the
    // dimming and the start button, which would otherwise stay over the field.
    GameObject* cover = gameObject()->Parent() ? gameObject()->Parent() : gameObject();
    cover->SetShown(false);

    GamePlayController* gc = GamePlayController::GetInstance();
    MatchPowerUpSelect* picks = PowerUps.Get();
    // The picks' names, as the log's reader sees them (each pick is in the list once).
    std::array<const char*, PowerUpData::TOTAL_PW> spent{};
    size_t count = 0;
    if (picks)
        for (auto id : picks->SelectedList)
            if (count < spent.size()) spent[count++] = MatchPowerUpSelect::PwName(id);
    // Called after the names are collected, so the event reports the list as it stood at the tap
    // whatever this call does to it.
    if (picks) picks->UpdatePowerUpUsed();
    // Only the first count entries of spent are filled and the rest are null, so the count has to
    // go with the pointer. Logged before StartFirstBall, which keeps intro_tapped ahead of
    // anything the first ball logs.
    EventLog::GetInstance().Emit("intro_tapped", {{"powerups", EventLog::Texts{spent.data(), count}}, {"controller", gc != nullptr}});
    if (gc) gc->StartFirstBall();
    else Log::Warn("match intro: no match controller to start the first ball");
}

void LoadingScreen::DimScreen(GameObject* layer) {
    auto* dim = layer->AddComponent<Image>();
    dim->size = {540, 960};
    dim->color = kDim;
}

void LoadingScreen::CardBackground(GameObject* card) {
    auto* bg = card->AddComponent<Image>();
    bg->SetSprite(Resources::LoadSprite(PowerUpPictures::kIntroCard), false);
    bg->size = {static_cast<float>(PowerUpPictures::kIntroW), static_cast<float>(PowerUpPictures::kIntroH)};
    // The picture must not catch taps, since the button that starts the match is on the layer
    // behind the card.
    bg->raycastTarget = false;
}

void LoadingScreen::BuildTitleAndTeams(GameObject* card) {
    Title = ui::Label(card, "Title", CardTitle(), {0, 400}, {440, 40}, 30, Color::White(), true);
    BuildTeams(card, this, 300);
}

LoadingScreen* LoadingScreen::BuildMatchIntro(GameObject* parent, MatchPowerUpSelect* powerUps) {
    GameObject* layer = parent->CreateChild("MatchIntro");
    DimScreen(layer);
    auto* tap = layer->AddComponent<Button>();

    GameObject* card = layer->CreateChild("IntroCard");
    CardBackground(card);
    auto* screen = card->AddComponent<LoadingScreen>(true);
    screen->PowerUps = powerUps;
    screen->BuildTitleAndTeams(card);

    ui::Label(card, "PowerUpsTitle", "POWER-UPS FOR THIS MATCH", {0, 8}, {440, 30}, 22, Color::White(), true);
    Text* hint = ui::Label(card, "PowerUpsHint", "Tap to pick, one grade of each kind", {0, -15}, {440, 22}, 15,
                           kPaleText, false);
    // Each id gives its own place: the column is id % 3 and the row id / 3, so id 4 lands at x 0,
    // y -222.
    GameObject* content = card->CreateChild("PwScrollContent");
    // Columns are the kinds (strength, accuracy, timing), rows the grades (gold, silver, iron).
    for (int id = PowerUpData::GOLD_STRENGTH; id <= PowerUpData::IRON_TIMING; id++)
        BuildTile(content, powerUps, static_cast<PowerUpData::PW_ID>(id),
                  {-150.0f + 150.0f * (id % 3), -92.0f - 130.0f * (id / 3)}, hint);
    // Comes after the loop, so content already holds its tiles when it is bound. A null powerUps
    // is allowed, and the card then still opens and starts the match without picks.
    if (powerUps) powerUps->Bind(content, powerUps->PwHudSlots);
    ui::Label(card, "TapHint", "Tap anywhere to start", {0, -434}, {440, 24}, 18, kGoldText, true);
    tap->AddListener([screen] { screen->OnScreenTap(); });
    return screen;
}
