#pragma once
// The challenge end screen: won or lost, the runs, balls and wickets of this match, winner and
// loser, and a margin line. It records the result in the history when it starts, and leads on:
// home after a quick challenge, the tournament status after a tournament match (recording the
// result there), or a replay of a lost tournament match after a rewarded video.
#include <memory>
#include <string>

#include "core/Component.h"
#include "game/ChallengeManager.h"

class GameObject;
class Image;
class Text;
class Button;
struct Sprite;

class ManagerScreenChallengeEnd : public Component {
public:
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

    void OnContinue();
    void OnRetry();
    void OnRetryAdConfirm();
    void OnRetryRewardReceived();

    // The margin line: "By 7 Wickets", "By 12 Runs", ...; DRAW is the random factor in [0.1, 0.3]
    // used when the player's team batted first.
    static std::string MarginText(const ChallengeManager::_ChallengeDataBundle& active, int currentRun,
                                  int currentWicket, float draw);
    static const Color kGood;
    static const Color kBad;

protected:
    void Created() override;
    void Started() override;

private:
    bool continued = false;
    bool retrying = false;
    bool lostTournamentMatch = false;
};
