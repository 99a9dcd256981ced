/*
 * Answers the game's requests to the platform, with one branch for a browser page and one for the
 * desktop. In a page, sharing, links and content checks call into JavaScript; on the desktop,
 * links start a child process that PollLinks later collects, and the rest has fixed answers.
 * Headless runs skip the real link handler and clipboard but still log the request. Presence is
 * derived from the away and focused flags, and only its changes reach the log, the mixer and the
 * listeners.
 */
#include "platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "audio/Audio.h"
#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"

#ifdef __EMSCRIPTEN__
// web/share.js: the page's share sheet where the browser has one, else the link on the clipboard.
extern "C" void RunChaseShare(const char* text, const char* code);
#else
// POSIX leaves this declaration to the program; it is passed on so that xdg-open inherits the
// game's environment, including its desktop session.
extern char** environ;
#endif

Application& Application::GetInstance() { return Registry::Get<Application>(); }

std::string Application::Setting(const std::string& key, const std::string& def) const {
    auto it = settings.find(key);
    return it == settings.end() ? def : it->second;
}

void Application::TellPresence() {
    const bool here = PlayerHere();
    // Both setters end here, so one departure can arrive twice: minimizing sets away and tells
    // everyone, then the focus loss finds the player already gone and says nothing. On return both
    // flags must be right again before anyone hears.
    if (here == wasHere) return;
    // Stored before anyone is told, so a listener that changes presence is compared with the new
    // state.
    wasHere = here;
    EventLog::GetInstance().Emit(here ? "player_back" : "player_left", {{"away", away}, {"focused", focused}});
    AudioMixer::Current().SetPaused(!here);
    PlayerPresence.Emit(here);
}

std::string Application::DataDir() const {
    namespace fs = std::filesystem;
    // The first non-empty choice wins; a variable set to an empty string counts as unset. The path
    // is only built here, no folder is created.
    if (!dataDir.empty()) return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "runchase").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "runchase").string();
    return "runchase-data";
}

std::string Application::ProgramDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link in /proc resolves to the real executable even when the game was started through a
    // symlink. The error code overload reports a system without /proc instead of throwing.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : "", ec);
    return exe.parent_path().string();
}

bool Application::CanShare() const {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool Application::Share(const std::string& text, const std::string& code) {
#ifdef __EMSCRIPTEN__
    RunChaseShare(text.c_str(), code.c_str());
    return true;
#else
    (void)text, (void)code;
    return false;
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
// These words are both the argument the page's hook receives and the start of the event names in
// ContentReady, so changing one changes both.
const char* ContentName(Application::Content content) {
    return content == Application::Content::Menus ? "menu" : "match";
}
}  // namespace
#endif

bool Application::ContentHere(Content content) const {
#ifdef __EMSCRIPTEN__
    // The second argument is 0 for a plain query and 1 from ContentReady, where a screen is
    // waiting. A page without the hook counts as having everything.
    return EM_ASM_INT({ return Module.runchaseContent ? Module.runchaseContent(UTF8ToString($0), 0) : 1; },
                      ContentName(content)) != 0;
#else
    (void)content;
    return true;
#endif
}

double Application::LaunchShownSeconds() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_DOUBLE({ return Module.runchaseCardSeconds ? Module.runchaseCardSeconds() : 0; });
#else
    return 0;
#endif
}

bool Application::ContentReady(Content content) {
#ifdef __EMSCRIPTEN__
    const bool ready = EM_ASM_INT({ return Module.runchaseContent ? Module.runchaseContent(UTF8ToString($0), 1) : 1; },
                                  ContentName(content)) != 0;
    // Both flags start as true, so content that is ready at the first call logs nothing. Otherwise
    // the first call logs the wait, repeated calls stay silent, and the call that finds it ready
    // logs the end.
    bool& said = contentSaidReady[content == Content::Menus ? 0 : 1];
    if (ready != said) {  // said only when a screen has to wait, and when it may go
        EventLog::GetInstance().Emit(std::string(ContentName(content)) + (ready ? "_content_ready" : "_content_wait"), {});
        said = ready;
    }
    return ready;
#else
    (void)content;
    return true;
#endif
}

bool Application::OpenURL(const std::string& url, std::function<void(bool opened)> outcome) {
    EventLog::GetInstance().Emit("open_url", {{"url", url}});
    // For outcomes known before this call returns. It refers to the parameter, so it must not be
    // used once outcome has been moved into pendingLinks.
    auto tell = [&outcome](bool opened) {
        if (outcome) outcome(opened);
        return opened;
    };
    if (headless) return tell(true);
#ifdef __EMSCRIPTEN__
    // In a page: a new tab (a browser may block it when it does not follow a touch).
    const bool opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str()) != 0;
    if (!opened) Log::Warn("cannot open link " + url + ": the browser blocked it");
    return tell(opened);
#else
    // The link is one argument of xdg-open; no shell ever sees it.
    std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warn("cannot open link " + url + ": xdg-open did not start");
        return tell(false);
    }
    // xdg-open returns quickly, with its verdict: it is reaped on a later frame, never waited for.
    pendingLinks.push_back({static_cast<int>(pid), url, std::move(outcome)});
    return true;
#endif
}

void Application::PollLinks() {
#ifndef __EMSCRIPTEN__
    for (size_t i = 0; i < pendingLinks.size();) {
        int status = 0;
        // WNOHANG makes this return 0 at once while the handler still runs, so the frame never
        // blocks.
        const pid_t r = waitpid(static_cast<pid_t>(pendingLinks[i].pid), &status, WNOHANG);
        if (r == 0) {
            i++;
            continue;
        }
        // No such child (someone else reaped it): nothing says it failed.
        const bool opened = r < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Taken out of the list before the callback runs, because an outcome that opens another
        // link appends to pendingLinks and could move its elements. The index stays put, since the
        // next entry slides into this place.
        PendingLink done = std::move(pendingLinks[i]);
        pendingLinks.erase(pendingLinks.begin() + static_cast<std::ptrdiff_t>(i));
        if (!opened)
            Log::Warn("cannot open link " + done.url + ": xdg-open " +
                      (WIFEXITED(status) ? "found nothing to open it with (exit " + std::to_string(WEXITSTATUS(status)) + ")"
                                         : std::string("did not finish")));
        if (done.outcome) done.outcome(opened);
    }
#endif
}

bool Application::SetClipboardText(const std::string& text) {
    // Kept before the system is tried, so LastClipboardText gives the latest request even if SDL
    // refuses it.
    clipboard = text;
    EventLog::GetInstance().Emit("clipboard", {{"text", text}});
    if (headless) return true;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warn(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Application::ClipboardText() const {
    if (headless) return clipboard;
    if (!SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    // SDL allocated the text, so it is copied first and then released with SDL_free.
    std::string out = text;
    SDL_free(text);
    return out;
}
