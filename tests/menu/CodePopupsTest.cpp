/*
 * Follows a friend's challenge code through the menu: entering it, starting the chase it
 * describes, and sharing a new code from the result popup. The code carries a match situation
 * together with the result to beat, and both tests build it from the same sample chase. The entry
 * box turns the text into a challenge, which becomes the current one only when play is pressed on
 * a valid code. After the chase, opening the menu shows both results, and the code shared from
 * there is decoded again to check what it holds.
 */
#include <gtest/gtest.h>

#include "ads/HouseAds.h"

#include "MenuSceneFixture.h"
#include "game/CodeChallenges.h"
#include "game/ProfileManager.h"
#include "input/Input.h"

namespace {
using Code = ChallengeCode;

// The friend's result reads as 41 runs, 20 balls, 3 wickets and a flag that the target was made,
// which is true here because 41 reaches the 40 asked for.
Code::Challenge FriendsChase() {
    Code::Challenge c;
    auto& r = c.record;
    r.ballToFace = 24;
    r.runsToMake = 40;
    r.currentBall = 48;
    r.currentRun = 70;
    r.currentWicket = 2;
    r.battingTeamId = TeamData::RCB;
    r.bowlingTeamId = TeamData::SRH;
    r.isFirstInnings = false;
    r.oppRun = 160;
    r.oppBall = 120;
    r.oppWicket = 7;
    r.challengeID = ChallengeManager::QUICK_CHALLENGE;
    r.deliverySeed = 12;
    c.theirs = Code::Result{41, 20, 3, true};
    return c;
}

const std::string kBox = "HomeScreen/EnterCodeBox/Card/";

TEST_F(MenuSceneTest, EnterCodeTakesKeysAndTypingAndRefusesABadCode) {
    auto& menu = OpenMenu();
    const auto before = ChallengeManager::GetInstance().CurrentChallenge();
    Tap("HomeScreen/BtnEnterCode");
    EXPECT_TRUE(Shown("HomeScreen/EnterCodeBox"));
    const std::string code = Code::Encode(FriendsChase());
    std::string typo = code;
    // Swaps one character for a digit that is sure to differ from it, whichever character the
    // encoder put there.
    typo[2] = typo[2] == '7' ? '8' : '7';

    // Typed on a keyboard, in lower case with dashes and a stray character, one wrong.
    std::string typed = typo + "!";
    for (char& ch : typed) ch = static_cast<char>(std::tolower(ch));
    Input::GetInstance().TypeText(typed);
    RunFrames(2);
    // The box shows the text in upper case and without the "!", so only the wrong character is
    // left to make the code invalid.
    EXPECT_EQ(TextOf(kBox + "Typed"), typo);
    EXPECT_EQ(TextOf(kBox + "Message"), Code::kBadCodeText);
    EXPECT_FALSE(Shown(kBox + "ChaseCard"));
    Tap(kBox + "Keypad/BtnPlay");
    EXPECT_FALSE(menu.LoadingStarted());
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge(), before);

    // Mended on the keypad: back to the wrong character, then the right ones.
    for (int i = 0; i < 17; i++) Tap(kBox + "Keypad/KeyBack");
    EXPECT_EQ(TextOf(kBox + "Typed"), "....-....-....-....");
    for (char ch : code)
        if (ch != '-') Tap(kBox + "Keypad/Key_" + ch);
    EXPECT_EQ(TextOf(kBox + "Message"), "");
    EXPECT_TRUE(Shown(kBox + "ChaseCard"));
    EXPECT_EQ(TextOf(kBox + "ChaseCard/Task"), "Score 40 runs from 24 balls");
    EXPECT_EQ(TextOf(kBox + "ChaseCard/Beat"), "A friend's code: Beat 41/3 off 20 balls");
    RunSeconds(8);  // the home screen's banner has loaded
    // Without a banner on screen at this point, the later check that it has gone would prove
    // nothing.
    ASSERT_TRUE(HouseAds::GetInstance().BannerShown());
    Tap(kBox + "Keypad/BtnPlay");
    EXPECT_TRUE(menu.LoadingStarted());
    EXPECT_FALSE(HouseAds::GetInstance().BannerShown()) << "the banner would cover the match";
    EXPECT_TRUE(CodeChallenges::GetInstance().IsActive());
    RunFrames(1);
    EXPECT_EQ(TextOf("LoadingTimeInfo/LoadingCard/Title"), "BEAT 41/3 OFF 20 BALLS");
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallengeBackUp(), FriendsChase().record);
}

TEST_F(MenuSceneTest, TheEndOfACodeChaseShowsBothResultsAndSharesOn) {
    // Puts an ordinary match into the profile's history first, so that the later comparison can
    // show that the code chase leaves it unchanged.
    ProfileManager::GetInstance().SetMatchResult(true);
    const auto history = ProfileManager::GetInstance().History();
    ASSERT_TRUE(CodeChallenges::GetInstance().Play(Code::Encode(FriendsChase())));
    auto& cm = ChallengeManager::GetInstance();
    cm.UpdateScore(6, false);
    // One six and 23 singles make 6 + 23 = 29 runs in 24 balls, with a wicket on the first single
    // only.
    for (int i = 0; i < 23; i++) cm.UpdateScore(1, i < 1);  // 29/1 off 24 balls: short of 40
    OpenMenu();
    ASSERT_TRUE(Shown("ChallengeResult"));
    EXPECT_TRUE(Shown("ChallengeResult/CodeVersus"));
    EXPECT_EQ(TextOf("ChallengeResult/CodeVersus/Mine"), "You: 29/1 off 24 balls");
    EXPECT_EQ(TextOf("ChallengeResult/CodeVersus/Theirs"), "Friend: 41/3 off 20 balls");
    EXPECT_EQ(TextOf("ChallengeResult/CodeVersus/Verdict"), "YOUR FRIEND WINS");
    EXPECT_EQ(ProfileManager::GetInstance().History(), history);
    ASSERT_EQ(CodeChallenges::GetInstance().History().size(), 1u);

    Tap("ChallengeResult/BtnChallengeFriend");
    EXPECT_TRUE(Shown("ChallengeResult/ChallengeFriendBox"));
    const std::string shared = TextOf("ChallengeResult/ChallengeFriendBox/Card/CodeText");
    auto back = Code::Decode(shared);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->record, FriendsChase().record);
    // The chase itself is passed on unchanged, but the result to beat is now the player's own,
    // with the flag false because 29 falls short of 40.
    EXPECT_EQ(back->theirs, (Code::Result{29, 24, 1, false}));
    Tap("ChallengeResult/ChallengeFriendBox/Card/BtnCopy");
    EXPECT_EQ(Application::GetInstance().LastClipboardText(), shared);
    EXPECT_EQ(TextOf("ChallengeResult/ChallengeFriendBox/Card/CopiedText"), "Copied");
}
}  // namespace
