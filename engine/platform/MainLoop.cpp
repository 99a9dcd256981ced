#include "platform/MainLoop.h"

#ifndef __EMSCRIPTEN__

int RunFrames(std::function<bool()> frame, std::function<int()> finish, std::function<void()>) {
    while (frame()) {
    }
    return finish();
}

#else

#include <emscripten.h>

#include "core/Time.h"
#include "input/Input.h"
#include "platform/Application.h"

namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    std::function<void()> again;
    bool ended = false;
};
BrowserLoop* running = nullptr;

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
    EM_ASM({ if (Module.runchaseEnded) Module.runchaseEnded($0); }, code);
}
}  // namespace

// The page's answers: the browser's back button (and the page's Escape); the page hidden (AWAY
// 1) or shown again. (A save's answer, runchase_stored, is the browser store's.)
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
    // It lives as long as the page: the frames, their end and PLAY AGAIN use it.
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish), std::move(again)};
    running = loop;
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
    return 0;  // never reached: the call above hands the page back to the browser
}

#endif
