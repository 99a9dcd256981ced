#include "platform/MainLoop.h"

#ifndef __EMSCRIPTEN__

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

#else

#include <emscripten.h>

#include "automation/EventLog.h"
#include "input/Input.h"

namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    int savesSynced = 0;
};

// The data folder is an IndexedDB file system (mounted by the page): what the store wrote reaches
// the browser's storage only when it is synced.
void SyncDataFolder() {
    EM_ASM({
        if (Module.runchaseSync) Module.runchaseSync();
    });
}

void OneFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    double start = emscripten_get_now();
    bool more = loop->frame();
    EM_ASM({ if (Module.runchaseFrame) Module.runchaseFrame($0); }, emscripten_get_now() - start);
    int saves = EventLog::GetInstance().Count("prefs_save");
    if (saves != loop->savesSynced) {
        loop->savesSynced = saves;
        SyncDataFolder();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    int code = loop->finish();
    SyncDataFolder();
    EM_ASM({ if (Module.runchaseEnded) Module.runchaseEnded($0); }, code);
    delete loop;
}
}  // namespace

// The browser's back button and the page's Escape arrive here from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void runchase_back() { Input::GetInstance().PressBack(); }

int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
    return 0;  // never reached: the call above hands the page back to the browser
}

#endif
