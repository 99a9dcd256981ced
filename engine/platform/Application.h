#pragma once
// What the game may ask of the platform: its identifier, its data folder, the program's folder,
// opening a link, sharing, quitting, and the switches the command line set (for example
// "autoplay").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"

class Application {
public:
    static Application& GetInstance();

    // "org.runchase.cricket" unless the command line or RUNCHASE_APP_ID says otherwise.
    const std::string& Identifier() const { return identifier; }
    void SetIdentifier(std::string id) { identifier = std::move(id); }

    // The folder the game keeps its data in: the one set (the command line's), else the desktop's
    // data folder for the game ($XDG_DATA_HOME/runchase, else ~/.local/share/runchase), else
    // runchase-data in the working folder.
    std::string DataDir() const;
    void SetDataDir(std::string dir) { dataDir = std::move(dir); }
    // The folder of the running program (its build puts the resources beside it); ARGV0 answers
    // where the system cannot say.
    static std::string ProgramDir(const char* argv0);

    // Opens a link with the desktop's handler, as an argument vector (never through a shell).
    // Headless runs only log it. Returns false if no handler could be started. OUTCOME, if given,
    // hears once whether the link was opened: at once when the handler could not be started (or
    // headless), else on a later frame, when the handler has said (a desktop's handler starts
    // fine and then finds nothing that opens the link).
    bool OpenURL(const std::string& url, std::function<void(bool opened)> outcome = nullptr);
    // Collects the verdicts of handlers started for links; the game loop calls it every frame.
    void PollLinks();

    // Puts TEXT on the system clipboard (SDL's); headless runs keep it here only. False if the
    // platform refused it.
    bool SetClipboardText(const std::string& text);
    const std::string& LastClipboardText() const { return clipboard; }
    // What is on the clipboard to paste: the system's (SDL's) in a window, what the game (or a
    // test) put there in a headless run; "" when it holds no text.
    std::string ClipboardText() const;

    // Whether the platform has a share sheet (a page in a browser: its own, or the link on the
    // clipboard where it has none); the desktop has none.
    bool CanShare() const;
    // Offers TEXT and a link to this game that opens on CODE through the share sheet. False, with
    // nothing done, where there is none.
    bool Share(const std::string& text, const std::string& code);

    // What a page fetches after the splash's own files: the menus' pictures and sounds while the
    // splash shows, then the match's pictures and sounds while the menus run. Elsewhere all is
    // always here.
    enum class Content { Menus, Match };
    // Whether CONTENT's files are here, asking nothing.
    bool ContentHere(Content content) const;
    // The same for a screen that waits for CONTENT: meanwhile the page shows how far the fetch
    // is, and the event log says when the wait begins and ends (menu_content_wait/ready,
    // match_content_wait/ready).
    bool ContentReady(Content content);
    // How long the page that fetches the game has already shown its own card with the game's name
    // and colours, in seconds; 0 once the game draws, and 0 where no page does (the desktop).
    double LaunchShownSeconds() const;

    void Quit() { quitRequested = true; }
    void CancelQuit() { quitRequested = false; }
    bool QuitRequested() const { return quitRequested; }

    // Whether the player is with the game. Away: the page is hidden, the app is in the background or
    // the window is minimized. Unfocused: the window is seen but another one has the input. Either
    // way all sound stops, the loop runs no game time (a window still shows its last picture) and
    // PlayerPresence hears that the player left, so that a running match pauses; all comes back
    // when the player does.
    void SetAway(bool isAway) { away = isAway, TellPresence(); }
    void SetFocused(bool isFocused) { focused = isFocused, TellPresence(); }
    bool Away() const { return away; }
    bool PlayerHere() const { return !away && focused; }
    // Told false when the player leaves and true when they are back, once each way. Its
    // listeners are bound to their components (Connect), so one destroyed is not told.
    Signal<bool> PlayerPresence;

    bool headless = false;
    bool scripted = false;  // a flow script drives the run (and ends it)
    // Named settings from the command line ("autoplay", "legacy-root", ...).
    std::map<std::string, std::string> settings;
    std::string Setting(const std::string& key, const std::string& def = "") const;

private:
    std::string identifier = "org.runchase.cricket";
    std::string dataDir;
    bool quitRequested = false;
    bool contentSaidReady[2] = {true, true};
    std::string clipboard;
    struct PendingLink {
        int pid;
        std::string url;
        std::function<void(bool)> outcome;
    };
    std::vector<PendingLink> pendingLinks;
    void TellPresence();
    bool away = false, focused = true, wasHere = true;
};
