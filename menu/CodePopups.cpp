/*
 * Drives two pop-ups around CodeChallenges. The end screen's one obtains a code for the finished
 * chase, keeps it for copying and sharing, and compares both results when the chase came from a
 * code. In the home screen's one, keys, paste, a preset code and history rows all fill the same
 * string, entered, and Refresh redraws the text, card, play button and history from it. OnPlay
 * hands that string to CodeChallenges and, if it is accepted, has MenuController load the game.
 */
#include "menu/CodePopups.h"

#include <algorithm>

#include "ads/AdMediationManager.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "game/CodeChallenges.h"
#include "game/TeamData.h"
#include "input/Input.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "ui/Widgets.h"

namespace {
// Parts may be left null: this helper and SetText skip them, so callers need no checks of their
// own.
void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
std::string Score(const ChallengeCode::Result& r) {
    return std::to_string(r.runs) + "/" + std::to_string(r.wickets) + " off " + std::to_string(r.balls) +
           (r.balls == 1 ? " ball" : " balls");
}
// "29/1 (24)": runs, wickets and balls, short.
std::string Figures(const ChallengeCode::Result& r) {
    return std::to_string(r.runs) + "/" + std::to_string(r.wickets) + " (" + std::to_string(r.balls) + ")";
}
}  // namespace

bool ChallengeFriendPopup::CanShare() { return Application::GetInstance().CanShare(); }

// ---------------------------------------------------------------------------------------------

std::string ChallengeFriendPopup::ShareLink(const std::string& code) { return "runchase.html?code=" + code; }

void ChallengeFriendPopup::Started() {
    Show(Popup, false);
    Show(ShareButton, CanShare());
    auto& codes = CodeChallenges::GetInstance();
    const auto& cm = ChallengeManager::GetInstance();
    // A tournament match is the tournament's own; only a one-off chase goes to a friend.
    Show(OpenButton, !cm.CurrentChallengeBackUp().isTournament);
    const bool fromCode = codes.IsActive();
    Show(Versus, fromCode && codes.Theirs().has_value());
    if (!fromCode) return;
    // Finish runs for every chase played from a code, including one that carries no friend's
    // result; only the comparison below needs Theirs.
    codes.Finish();
    if (!codes.Theirs()) return;
    const auto mine = CodeChallenges::ResultOfActive();
    const auto& theirs = *codes.Theirs();
    SetText(MineText, "You: " + Score(mine));
    SetText(TheirsText, "Friend: " + Score(theirs));
    // Compare is positive when its first argument did better, so the player's own result has to
    // come first.
    const int who = CodeChallenges::Compare(mine, theirs);
    SetText(VerdictText, who > 0 ? "YOU BEAT YOUR FRIEND" : who < 0 ? "YOUR FRIEND WINS" : "ALL SQUARE");
}

void ChallengeFriendPopup::OnOpen() {
    code = CodeChallenges::GetInstance().Share();
    // Without a code the pop-up stays closed, and OnCopy and OnShare do nothing while code is
    // empty.
    if (code.empty()) return;
    SetText(CodeText, code);
    SetText(BeatText, CodeChallenges::BeatText(CodeChallenges::ResultOfActive()));
    SetText(CopiedText, "");
    Show(Popup, true);
}

void ChallengeFriendPopup::OnCopy() {
    if (code.empty()) return;
    SetText(CopiedText, Application::GetInstance().SetClipboardText(code) ? "Copied" : "Could not copy");
}

void ChallengeFriendPopup::OnShare() {
    if (code.empty()) return;
    // Logged before the platform check, so the event also appears where no share follows.
    EventLog::GetInstance().Emit("code_share_sheet", {{"code", code}, {"url", ShareLink(code)}});
    if (!CanShare()) return;
    const std::string text = "Run Chase Cricket: " + CodeChallenges::BeatText(CodeChallenges::ResultOfActive()) +
                             ". Code " + code;
    Application::GetInstance().Share(text, code);
}

void ChallengeFriendPopup::OnClose() { Show(Popup, false); }

bool ChallengeFriendPopup::IsOpen() const { return Popup && Popup->IsShown(); }

// ---------------------------------------------------------------------------------------------

void EnterCodePopup::Started() {
    // Opened before its screen first showed (back from a code chase's end screen): it stays up.
    if (!openedEarly) Show(Popup, false);
    started = true;
    // A code from the link or the command line opens its card once per run.
    auto& app = Application::GetInstance();
    const std::string preset = app.Setting("code");
    // The mark is kept in the application's settings, not in this component, so a pop-up created
    // later in the same run doesn't open the card again.
    if (!preset.empty() && app.Setting("code-opened") != "1") {
        app.settings.insert_or_assign("code-opened", std::string("1"));
        OpenWith(preset);
    }
}

void EnterCodePopup::OnOpen() {
    // Started hides the pop-up by default; this flag stops it from closing one that was opened
    // before Started ran.
    if (!started) openedEarly = true;
    entered.clear();
    SetText(Message, "");
    Refresh();
    Show(Popup, true);
}

void EnterCodePopup::OpenWith(std::string_view code) {
    OnOpen();
    for (char c : code) {
        // Only separators are dropped and letters raised, so "ab-cd" becomes "ABCD". Unlike OnKey,
        // characters outside the alphabet are kept, so a faulty code is reported as bad instead of
        // being quietly shortened.
        if (c == '-' || c == ' ') continue;
        if (static_cast<int>(entered.size()) == ChallengeCode::kLength) break;
        entered += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    Refresh();
    const bool good = ChallengeCode::Decode(entered).has_value();
    // Set after Refresh, which reports only full-length codes; a code that is too short gets its
    // message here.
    if (!good) SetText(Message, ChallengeCode::kBadCodeText);
    EventLog::GetInstance().Emit("code_card", {{"code", entered}, {"good", good}});
}

void EnterCodePopup::OnClose() { Show(Popup, false); }

bool EnterCodePopup::IsOpen() const { return Popup && Popup->IsShown(); }

void EnterCodePopup::OnKey(char c) {
    if (static_cast<int>(entered.size()) >= ChallengeCode::kLength) return;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Crockford's look-alikes are read as the digits they stand for.
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    // Tested after the case and look-alike changes, so those letters have already become digits.
    // Anything else outside the alphabet is ignored without a message.
    if (std::string_view(ChallengeCode::kAlphabet).find(c) == std::string_view::npos) return;
    entered += c;
    SetText(Message, "");
    Refresh();
}

void EnterCodePopup::OnBackspace() {
    if (!entered.empty()) entered.pop_back();
    SetText(Message, "");
    Refresh();
}

void EnterCodePopup::OnPlay() {
    auto* menu = MenuController::Instance();
    // Once a code is accepted, playing stays set, so a second tap or Enter can't start the chase
    // twice. A refused code leaves it false and can be corrected.
    if (playing || !menu) return;
    if (!CodeChallenges::GetInstance().Play(entered)) {
        SetText(Message, ChallengeCode::kBadCodeText);
        EventLog::GetInstance().Emit("code_refused", {{"code", entered}});
        return;
    }
    playing = true;
    EventLog::GetInstance().Emit("code_started", {{"code", CodeChallenges::GetInstance().ActiveCode()}});
    Show(Popup, false);
    // The home screen's banner would stay over the match: leave it here, as the selection screens do.
    AdMediationManager::GetInstance().HideBannerAd();
    menu->InitiateLoadingGame();
}

void EnterCodePopup::OnPaste() {
    const std::string text = Application::GetInstance().ClipboardText();
    entered.clear();
    for (char c : text)
        if (c != '-' && c != ' ' && c != '\t' && c != '\r' && c != '\n') OnKey(c);
    // Each OnKey call clears the message, so this one is set after the loop, and before Refresh,
    // which may replace it with the bad-code text. Unusable characters are skipped, so text with
    // no code characters at all also counts as no code.
    SetText(Message, entered.empty() ? "No code on the clipboard" : "");
    Refresh();
    EventLog::GetInstance().Emit("code_pasted", {{"code", entered}, {"good", ChallengeCode::Decode(entered).has_value()}});
}

void EnterCodePopup::OnHistoryRow(int row) {
    const auto& history = CodeChallenges::GetInstance().History();
    // Rows beyond the history, including the one that says no codes were played, do nothing when
    // tapped.
    if (row < 0 || static_cast<size_t>(row) >= history.size()) return;
    OpenWith(history[static_cast<size_t>(row)].code);
}

void EnterCodePopup::Frame() {
    // Typed text and the paste key are taken only while the pop-up is open.
    if (!IsOpen()) return;
    if (Input::GetInstance().PastePressed()) OnPaste();
    for (char c : Input::GetInstance().TypedText()) {
        if (c == '\b') OnBackspace();
        else if (c == '\r' || c == '\n') OnPlay();
        else OnKey(c);
    }
}

void EnterCodePopup::Refresh() {
    // The characters so far in groups of four, the rest as dots.
    std::string shown;
    for (int i = 0; i < ChallengeCode::kLength; i++) {
        // The dash goes in before the fifth character, the ninth and so on, so the text never
        // starts or ends with one.
        if (i > 0 && i % 4 == 0) shown += '-';
        shown += i < static_cast<int>(entered.size()) ? entered[static_cast<size_t>(i)] : '.';
    }
    SetText(Typed, shown);
    const auto c = ChallengeCode::Decode(entered);
    Show(Card, c.has_value());
    // The button depends on length alone. A full but bad code can still be pressed, and OnPlay
    // then refuses it; Enter bypasses the button and relies on the same refusal.
    if (PlayButton) PlayButton->interactable = static_cast<int>(entered.size()) == ChallengeCode::kLength;
    if (c) {
        SetText(CardTeams, TeamData::FullName(c->record.battingTeamId) + " v " + TeamData::FullName(c->record.bowlingTeamId));
        SetText(CardTask, ChallengeManager::GetChallengeString(c->record));
        SetText(CardBeat, c->theirs ? "A friend's code: " + CodeChallenges::BeatText(*c->theirs)
                                    : "A friend's code: play it first");
        // Played before: both results, as the end screen showed them.
        for (const auto& e : CodeChallenges::GetInstance().History()) {
            std::string bare = e.code;
            // History codes may contain dashes while entered has none, so they are stripped before
            // comparing. Entries without a friend's result are passed over, and the first match
            // wins.
            std::erase(bare, '-');
            if (bare != entered || !e.theirs) continue;
            SetText(CardBeat, "You " + Figures(e.mine) + ", friend " + Figures(*e.theirs));
            break;
        }
    } else if (static_cast<int>(entered.size()) == ChallengeCode::kLength) {
        // A partly typed code leaves Message as the caller set it, so no error shows while typing.
        SetText(Message, ChallengeCode::kBadCodeText);
    }
    // One row a code, newest first: both figures and who won.
    const auto& history = CodeChallenges::GetInstance().History();
    // Runs over the rows, not the history, so unused rows are blanked and entries beyond the last
    // row are left out.
    for (size_t i = 0; i < HistoryRows.size(); i++) {
        std::string row;
        if (i < history.size()) {
            const auto& e = history[i];
            row = e.code + "  " + Figures(e.mine);
            if (e.theirs) {
                const int who = CodeChallenges::Compare(e.mine, *e.theirs);
                row += " v " + Figures(*e.theirs) + (who > 0 ? "  won" : who < 0 ? "  lost" : "  level");
            }
        } else if (i == 0) {
            row = "No codes played yet";
        }
        SetText(HistoryRows[i], row);
    }
}
