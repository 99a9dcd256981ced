#include "platform/MainLoop.h"

#ifndef __EMSCRIPTEN__

int RunFrames(std::function<bool()> frame, std::function<int()> finish, std::function<void()>) {
    while (frame()) {
    }
    return finish();
}

#else

#include <emscripten.h>

#include <map>

#include "core/Time.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "prefs/PlayerPrefs.h"

namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    std::function<void()> again;
    bool ended = false;
};
BrowserLoop* running = nullptr;

// Saves waiting for the page to copy the data folder to the browser's storage, by token.
std::map<int, std::function<void(bool)>> copies;
int nextCopy = 0;

// The data folder is an IndexedDB file system (mounted by the page): what the store wrote is
// kept only once the page has copied it there. TOKEN comes back through runchase_copied; -1 wants
// no answer.
void CopyDataFolder(int token) {
    EM_ASM({
        if (Module.runchaseSync) Module.runchaseSync($0);
        else if ($0 >= 0) Module._runchase_copied($0, 0);
    }, token);
}

void OneFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    double start = emscripten_get_now();
    bool more = loop->frame();
    EM_ASM({ if (Module.runchaseFrame) Module.runchaseFrame($0); }, emscripten_get_now() - start);
    if (more) return;
    // The loop only pauses: the page's PLAY AGAIN starts the game over in it.
    emscripten_pause_main_loop();
    loop->ended = true;
    int code = loop->finish();
    CopyDataFolder(-1);
    EM_ASM({ if (Module.runchaseEnded) Module.runchaseEnded($0); }, code);
}
}  // namespace

// The page's answers: a copy of the data folder done (OK 1) or failed; the browser's back button
// (and the page's Escape); the page hidden (AWAY 1) or shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_copied(int token, int ok) {
    auto it = copies.find(token);
    if (it == copies.end()) return;
    auto done = std::move(it->second);
    copies.erase(it);
    done(ok != 0);
}
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_back() { Input::GetInstance().PressBack(); }
// The page's safe-area insets (a notch, the home bar), in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_insets(int top, int right, int bottom, int left) {
    Screen::SetSafeInsets({top, right, bottom, left});
}
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_away(int away) { Application::GetInstance().SetAway(away != 0); }
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_again() {
    if (!running || !running->ended || !running->again) return;
    running->ended = false;
    running->again();
    emscripten_resume_main_loop();
}

int RunFrames(std::function<bool()> frame, std::function<int()> finish, std::function<void()> again) {
    PlayerPrefs::GetInstance().SetKeeper([](std::function<void(bool)> done) {
        const int token = nextCopy++;
        copies[token] = std::move(done);
        CopyDataFolder(token);
    });
    // It lives as long as the page: the frames, their end and PLAY AGAIN use it.
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish), std::move(again)};
    running = loop;
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
    return 0;  // never reached: the call above hands the page back to the browser
}

#endif
