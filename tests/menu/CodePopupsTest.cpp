#include <gtest/gtest.h>

#include <cctype>
#include <string>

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
    ProfileManager::GetInstance().SetMatchResult(true);
    const auto history = ProfileManager::GetInstance().History();
    ASSERT_TRUE(CodeChallenges::GetInstance().Play(Code::Encode(FriendsChase())));
    auto& cm = ChallengeManager::GetInstance();
    cm.UpdateScore(6, false);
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
    EXPECT_EQ(back->theirs, (Code::Result{29, 24, 1, false}));
    Tap("ChallengeResult/ChallengeFriendBox/Card/BtnCopy");
    EXPECT_EQ(Application::GetInstance().LastClipboardText(), shared);
    EXPECT_EQ(TextOf("ChallengeResult/ChallengeFriendBox/Card/CopiedText"), "Copied");
}

// A code pasted from the clipboard, by Ctrl+V or the PASTE key, fills the field as typing it
// would: spaces, dashes, lower case and a trailing line end are all fine, and what was typed
// before is replaced.
TEST_F(MenuSceneTest, APastedCodeIsReadAsTypingIs) {
    OpenMenu();
    const std::string code = Code::Encode(FriendsChase());
    std::string messy = "  ";
    for (char ch : code) messy += ch == '-' ? std::string(" - ") : std::string(1, static_cast<char>(std::tolower(ch)));
    messy += "\n";
    struct Case {
        const char* name;
        bool key;  // the keypad's PASTE, else Ctrl+V
    };
    for (Case c : {Case{"Ctrl+V", false}, Case{"PASTE key", true}}) {
        Tap("HomeScreen/BtnEnterCode");
        Tap(kBox + "Keypad/Key_7");
        Application::GetInstance().SetClipboardText(messy);
        if (c.key) {
            Tap(kBox + "Keypad/KeyPaste");
        } else {
            Input::GetInstance().PressPaste();
            RunFrames(2);
        }
        EXPECT_EQ(TextOf(kBox + "Typed"), code) << c.name;
        EXPECT_TRUE(Shown(kBox + "ChaseCard")) << c.name;
        EXPECT_EQ(TextOf(kBox + "Message"), "") << c.name;
        EXPECT_FALSE(MenuController::Instance()->LoadingStarted()) << c.name << ": the line end does not play it";
        Tap(kBox + "BtnClose");
    }
    // Nothing like a code on the clipboard: said so, and nothing is keyed in.
    Tap("HomeScreen/BtnEnterCode");
    Application::GetInstance().SetClipboardText("!!\n");
    Tap(kBox + "Keypad/KeyPaste");
    EXPECT_EQ(TextOf(kBox + "Typed"), "....-....-....-....");
    EXPECT_EQ(TextOf(kBox + "Message"), "No code on the clipboard");
}

// Back on the end screen of a friend's code goes to that code's pop-up, not to a bare home
// screen: the code is keyed in and its card and its history row show both results; a row of the
// history keys its code in again, ready to play.
TEST_F(MenuSceneTest, BackAfterACodeChaseLeadsToItsCodeWithBothResults) {
    const std::string code = Code::Encode(FriendsChase());
    ASSERT_TRUE(CodeChallenges::GetInstance().Play(code));
    auto& cm = ChallengeManager::GetInstance();
    cm.UpdateScore(6, false);
    for (int i = 0; i < 23; i++) cm.UpdateScore(1, i < 1);  // 29/1 off 24 balls
    auto& menu = OpenMenu();
    ASSERT_TRUE(Shown("ChallengeResult/CodeVersus"));
    Input::GetInstance().PressBack();
    RunFrames(2);
    EXPECT_EQ(menu.CurrentState(), MenuController::HOME);
    ASSERT_TRUE(Shown("HomeScreen/EnterCodeBox"));
    EXPECT_EQ(TextOf(kBox + "Typed"), code);
    EXPECT_EQ(TextOf(kBox + "ChaseCard/Beat"), "You 29/1 (24), friend 41/3 (20)");
    EXPECT_EQ(TextOf(kBox + "History/Row0/Text"), code + "  29/1 (24) v 41/3 (20)  lost");
    EXPECT_EQ(TextOf(kBox + "History/Row1/Text"), "");

    // Closed and opened again, the row keys the code in once more.
    Input::GetInstance().PressBack();
    RunFrames(1);
    EXPECT_FALSE(Shown("HomeScreen/EnterCodeBox"));
    Tap("HomeScreen/BtnEnterCode");
    EXPECT_EQ(TextOf(kBox + "Typed"), "....-....-....-....");
    Tap(kBox + "History/Row1");  // an empty row does nothing
    EXPECT_EQ(TextOf(kBox + "Typed"), "....-....-....-....");
    Tap(kBox + "History/Row0");
    EXPECT_EQ(TextOf(kBox + "Typed"), code);
    EXPECT_TRUE(Shown(kBox + "ChaseCard"));
    Tap(kBox + "Keypad/BtnPlay");
    EXPECT_TRUE(menu.LoadingStarted());
    EXPECT_EQ(cm.CurrentChallengeBackUp(), FriendsChase().record);
}
}  // namespace
