#include "hud/HUDFooter.h"

#include "core/GameObject.h"
#include "game/TeamData.h"
#include "ui/Widgets.h"

std::string HUDFooter::ScoreText(const ChallengeManager::_ChallengeDataBundle& c) {
    return std::to_string(c.currentRun) + "/" + std::to_string(c.currentWicket);
}

std::string HUDFooter::OverText(int ballCount) {
    return std::to_string(ballCount / 6) + "." + std::to_string(ballCount % 6);
}

void HUDFooter::Started() {
    const auto team = ChallengeManager::GetInstance().CurrentChallenge().battingTeamId;
    auto logo = TeamData::GetLogo(team);
    // Without a registered logo the badge drawn in the scene stays, with the team's short name on it.
    if (Logo && logo) Logo->SetSprite(logo, false);
    if (LogoName) {
        LogoName->text = TeamData::ShortName(team);
        LogoName->gameObject()->SetShown(!logo);
    }
    UpdateResult();
}

void HUDFooter::UpdateResult() {
    auto& cm = ChallengeManager::GetInstance();
    auto c = cm.CurrentChallenge();
    if (Score) Score->text = ScoreText(c);
    if (Over) Over->text = OverText(c.currentBall);
    // The task line is past the short-string buffer: written into the text's own storage.
    if (InfoString) {
        char line[ChallengeManager::kChallengeStringSize];
        InfoString->text = ChallengeManager::FormatChallengeString(c, line);
    }
}
