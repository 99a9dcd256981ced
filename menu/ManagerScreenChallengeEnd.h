#pragma once
// The challenge end screen: won or lost, the runs, balls and wickets of this match, winner and
// loser, and a margin line. It records the result in the history when it starts, and leads on:
// home after a quick challenge, the tournament status after a tournament match (recording the
// result there), or a replay of a lost tournament match after a rewarded video.
#include <array>
#include <memory>
#include <string>

#include "core/Component.h"
#include "game/ChallengeManager.h"
#include "game/Scorecard.h"

class GameObject;
class Image;
class Text;
class Button;
class WagonWheel;
struct Sprite;

class ManagerScreenChallengeEnd : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    std::shared_ptr<const Sprite> WinSprite, LoseSprite;
    Image* ResultHead = nullptr;
    Text* RunsMade = nullptr;
    Text* BallsFaced = nullptr;
    Text* Wickets = nullptr;
    Image* WinnerLogo = nullptr;
    Text* WinnerName = nullptr;
    Image* LoserLogo = nullptr;
    Text* LoserName = nullptr;
    Text* MatchResult = nullptr;
    GameObject* ContinueButton = nullptr;
    GameObject* RetrySet = nullptr;
    GameObject* RetryConfirmAdPopup = nullptr;
    Button* BtnConfirmAd = nullptr;
    // The chase's wagon wheel and, under it, its fours, sixes, dots and strike rate.
    WagonWheel* Wheel = nullptr;
    Text* WheelFigures = nullptr;
    // After today's chase: its date, its code, and whether it was practice.
    Text* DailyLine = nullptr;

    void OnContinue();
    void OnRetry();
    void OnRetryAdConfirm();
    void OnRetryRewardReceived();

    // The winner's margin: "By 7 Wickets", "By 12 Runs", ... for the challenge as it ended (R),
    // WON by the player or not. A chase won is by the wickets in hand, a chase lost by the runs
    // short (the runs still needed less one, at least 1). When the player's team batted first
    // (ACTIVE's isFirstInnings) the other side has yet to bat: a win is by a share DRAW (in
    // [0.1, 0.3]) of the runs made, a loss by the wickets the chasing side would keep (DRAW x 30).
    static std::string MarginText(const ChallengeManager::_ChallengeDataBundle& active,
                                  const ChallengeManager::_ChallengeDataBundle& r, bool won, float draw);
    static const Color kGood;
    static const Color kBad;

protected:
    void Created() override;
    void Started() override;

private:
    // The wheel's shots (x, y, runs per scoring ball) and the wagon_wheel event.
    void ShowWheel();
    std::array<float, Scorecard::kMaxBalls * 3> shotRows{};
    bool continued = false;
    bool retrying = false;
    bool lostTournamentMatch = false;
};
