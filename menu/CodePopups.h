#pragma once
// The pop-ups of challenge codes. On the end screen: CHALLENGE A FRIEND (the code of the chase
// just played in large type, COPY, and SHARE where the page has a share sheet), and, after a
// chase played from a code, both results side by side with who won. On the home screen: ENTER
// CODE, a keypad of the code's characters (a keyboard types too), backspace, PASTE (and Ctrl+V)
// from the clipboard, the chase's card once a whole code is in, PLAY, and the last ten codes
// played, each a row that puts its code back in to play again.
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"

class Button;
class GameObject;
class Text;

class ChallengeFriendPopup : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* OpenButton = nullptr;  // CHALLENGE A FRIEND on the end screen
    GameObject* Popup = nullptr;
    Text* CodeText = nullptr;
    Text* BeatText = nullptr;
    Text* CopiedText = nullptr;
    GameObject* ShareButton = nullptr;  // only where the platform can share
    GameObject* Versus = nullptr;       // both results, after a code chase
    Text* MineText = nullptr;
    Text* TheirsText = nullptr;
    Text* VerdictText = nullptr;

    void OnOpen();
    void OnCopy();
    void OnShare();
    void OnClose();
    bool IsOpen() const;
    const std::string& Code() const { return code; }

    // The browser build can share (its page's share sheet, else the clipboard).
    static bool CanShare();
    // The link that opens the page on a code's card.
    static std::string ShareLink(const std::string& code);

protected:
    void Started() override;

private:
    std::string code;
};

class EnterCodePopup : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* Popup = nullptr;
    Text* Typed = nullptr;
    Text* Message = nullptr;
    GameObject* Card = nullptr;
    Text* CardTeams = nullptr;
    Text* CardTask = nullptr;
    Text* CardBeat = nullptr;
    Button* PlayButton = nullptr;
    std::vector<Text*> HistoryRows;  // kHistoryCount rows, newest first; a tap keys that code in

    void OnOpen();
    void OnClose();
    void OnKey(char c);
    void OnBackspace();
    void OnPlay();
    // PASTE and Ctrl+V: the clipboard's code replaces what is typed, read as typing is (spaces,
    // dashes, line ends and look-alikes as the keys take them).
    void OnPaste();
    // A history row: its code keyed in, its card up, ready to play again.
    void OnHistoryRow(int row);
    // Opens the pop-up with CODE keyed in (a link or --code); its card shows if the code is good.
    void OpenWith(std::string_view code);
    bool IsOpen() const;
    const std::string& Entered() const { return entered; }

protected:
    void Started() override;
    void Frame() override;

private:
    void Refresh();
    std::string entered;  // the characters typed, without separators
    bool playing = false;
    bool started = false;
    bool openedEarly = false;  // opened before it started (its screen was still hidden)
};
