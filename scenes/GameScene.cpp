#include <string>

#include "automation/EventLog.h"
#include "core/Component.h"
#include "core/Scene.h"
#include "game/ChallengeManager.h"
#include "game/TeamData.h"
#include "resources/Resources.h"
#include "scenes/SceneParts.h"
#include "shell/MatchEntry.h"
#include "ui/Widgets.h"

// The match scene. Ground units are canvas units here: the pitch runs up the middle of the
// screen with the striker's end at the bottom.
namespace {

constexpr Color kGrass{0.20f, 0.52f, 0.22f, 1};
constexpr Color kGrassLight{0.24f, 0.58f, 0.25f, 1};
constexpr Color kPitch{0.80f, 0.72f, 0.50f, 1};
constexpr Color kCrease{0.97f, 0.97f, 0.95f, 1};
constexpr float kPitchLength = 560;  // stump to stump
constexpr float kPitchWidth = 84;
constexpr float kPitchCentreY = 40;

// Tells the log what the match was entered with, once its scene is up.
class MatchSceneProbe : public Component {
protected:
    void Started() override { EventLog::GetInstance().Emit("match_scene_ready", MatchKitsJson()); }
};

void BuildField(GameObject* root) {
    ui::Panel(root, "Grass", {0, 0}, {540, 960}, kGrass);
    // Mowing stripes across the outfield.
    for (int i = 0; i < 8; i += 2)
        ui::Panel(root, "Stripe" + std::to_string(i), {0, -420.0f + i * 120.0f}, {540, 120}, kGrassLight);
    GameObject* pitch = ui::Panel(root, "Pitch", {0, kPitchCentreY}, {kPitchWidth, kPitchLength + 120}, kPitch);
    // Popping and bowling creases at both ends, and the stumps.
    for (int end = -1; end <= 1; end += 2) {
        float stumpsY = end * kPitchLength / 2;
        std::string tag = end < 0 ? "Striker" : "Bowler";
        ui::Panel(pitch, tag + "BowlingCrease", {0, stumpsY}, {kPitchWidth + 40, 3}, kCrease);
        ui::Panel(pitch, tag + "PoppingCrease", {0, stumpsY - end * 30.0f}, {kPitchWidth + 60, 3}, kCrease);
        for (int s = -1; s <= 1; s++)
            ui::Panel(pitch, tag + "Stump" + std::to_string(s + 1), {s * 6.0f, stumpsY + 10}, {3, 26},
                      {0.95f, 0.9f, 0.75f, 1});
    }
}

void BuildKitSwatches(GameObject* root) {
    auto c = ChallengeManager::GetInstance().CurrentChallenge();
    GameObject* bar = ui::Panel(root, "TeamsBar", {0, -440}, {540, 80}, {0.05f, 0.08f, 0.18f, 0.85f});
    ui::Panel(bar, "BattingKit", {-240, 0}, {30, 30}, TeamData::BattingTeamColor());
    ui::Panel(bar, "BowlingKit", {240, 0}, {30, 30}, TeamData::BowlingTeamColor());
    ui::Label(bar, "Teams", TeamData::ShortName(c.battingTeamId) + "  v  " + TeamData::ShortName(c.bowlingTeamId),
              {0, 12}, {400, 36}, 28, Color::White(), true);
    ui::Label(bar, "Task", ChallengeManager::GetChallengeString(c), {0, -20}, {440, 28}, 18, Color::White());
}

}  // namespace

void BuildGameScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Game");
    BuildField(root);
    BuildKitSwatches(root);
    root->AddComponent<MatchSceneProbe>();
}
