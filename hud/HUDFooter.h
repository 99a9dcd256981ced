#pragma once
// The score footer: the batting team's logo, the score, the overs and the task line.
#include <string>

#include "core/Component.h"
#include "game/ChallengeManager.h"

class Image;
class Text;

class HUDFooter : public Component {
public:
    Image* Logo = nullptr;
    Text* Score = nullptr;
    Text* Over = nullptr;
    Text* InfoString = nullptr;
    // Shown on the logo's badge when no team logo has been registered: the team's short name.
    Text* LogoName = nullptr;

    // Refreshes the score, over and task texts from the active challenge.
    void UpdateResult();

    // "runs/wickets" and "balls/6.balls%6" of a record.
    static std::string ScoreText(const ChallengeManager::_ChallengeDataBundle& c);
    static std::string OverText(int ballCount);

protected:
    void Started() override;
};
