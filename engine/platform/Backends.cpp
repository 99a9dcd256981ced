/*
 * Provides the simulated and the real screen behind the Backend interface, plus the pacing of the
 * window build. The headless backend takes its size, insets and frame time from settings and draws
 * only when a screenshot is asked for. The window backend turns SDL events into Input queues and
 * Application presence, measures real time between frames, and sleeps after a present when the
 * display did not hold it back. Both publish their size through Screen, in pixels, and pointer
 * positions are converted to those pixels with y pointing up.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Time.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "render/Renderer.h"

double FramePacer::AfterPresent(double now) {
    if (period <= 0) return 0;
    double next = deadline < 0 ? now : deadline + period;
    if (now >= next) {  // vsync (or a slow frame) already took the time: start counting afresh
        deadline = now;
        return 0;
    }
    deadline = next;
    return next - now;
}

double FramePacer::RateFor(int refresh, const std::string& maxFps) {
    // An unknown refresh rate is taken as 60 Hz, which is also the fallback for a bad setting.
    const double display = refresh > 0 ? refresh : 60.0;
    if (maxFps.empty()) return display;
    char* end = nullptr;
    double v = std::strtod(maxFps.c_str(), &end);
    // The whole text must be a number: "60fps" stops at the f and is refused. Writing !(v >= 0)
    // refuses NaN as well as negatives. "0" passes and becomes a period of 0, which AfterPresent
    // treats as no limit.
    if (end == maxFps.c_str() || *end != '\0' || !(v >= 0) || v > 10000) {
        Log::Warn("max-fps '" + maxFps + "' is not a rate; using " + std::to_string(static_cast<int>(display)));
        return display;
    }
    return v;
}

namespace {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend() {
        // `--set screen-size=WxH`: the simulated screen in pixels (a phone's shape for screenshots).
        const std::string size = Application::GetInstance().Setting("screen-size", "540x960");
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The extra character catches trailing text: "540x960" fills three fields, "540x960p"
        // fills four and is refused.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && x == 'x' && w >= 100 && h >= 100 &&
            w <= 8192 && h <= 8192) {
            Screen::SetSize(w, h);
        } else {
            Log::Warn("screen-size '" + size + "' is not WIDTHxHEIGHT in pixels from 100 to 8192; using 540x960");
            Screen::SetSize(540, 960);
        }
        // `--set safe-insets=TOP,RIGHT,BOTTOM,LEFT`: a phone's notch and home bar, in pixels.
        if (const std::string insets = Application::GetInstance().Setting("safe-insets"); !insets.empty()) {
            int t = 0, r = 0, b = 0, l = 0;
            char extra = 0;
            // Compared with the screen size, so the size must be set first. The strict comparisons
            // leave at least one pixel between opposite insets.
            if (std::sscanf(insets.c_str(), "%d,%d,%d,%d%c", &t, &r, &b, &l, &extra) == 4 && t >= 0 && r >= 0 && b >= 0 &&
                l >= 0 && t + b < Screen::Height() && l + r < Screen::Width())
                Screen::SetSafeInsets({t, r, b, l});
            else
                Log::Warn("safe-insets '" + insets + "' is not TOP,RIGHT,BOTTOM,LEFT in pixels inside the screen; using none");
        }
        // `--set frame-rate=HZ`: the simulated display's rate (phones run at 30 to 120 Hz).
        const std::string hz = Application::GetInstance().Setting("frame-rate", "60");
        const int rate = std::atoi(hz.c_str());
        // Turning the number back into text refuses what atoi lets through, such as "60x" or
        // "060". A refused rate leaves frameSeconds at its initial 1/60.
        if (rate >= 1 && rate <= 1000 && std::to_string(rate) == hz) frameSeconds = 1.0f / static_cast<float>(rate);
        else Log::Warn("frame-rate '" + hz + "' is not a whole number of hertz from 1 to 1000; running at 60");
    }
    bool Pump() override { return true; }
    float FrameSeconds() override { return frameSeconds; }
    void Present() override {}
    bool Screenshot(const std::string& file) override {
        // Made at the first screenshot and kept for later ones, so a run without screenshots needs
        // no renderer.
        if (!offscreen) offscreen = MakeSdlRenderer(nullptr, Screen::Width(), Screen::Height());
        if (!offscreen) return false;
        // Present collects nothing here, so the list has to be filled for this very picture.
        list.Collect();
        offscreen->Draw(list);
        return offscreen->Screenshot(file);
    }

private:
    std::unique_ptr<Renderer> offscreen;
    DrawList list;
    float frameSeconds = 1.0f / 60.0f;
};

class WindowBackend : public Backend {
public:
    // Order matters: video must run before the window exists, and the renderer needs the window.
    // The launch colour goes up before the mixer and pacer are set up, so the player sees it
    // early. On failure whatever was made is left to the destructor.
    bool Open(int w, int h, const std::string& title, const Color& launch) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window is a touch
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            Log::Error(std::string("window: cannot open: ") + SDL_GetError());
            return false;
        }
        renderer = MakeSdlRenderer(window, w, h);
        if (!renderer) return false;
        renderer->ShowLaunchColour(launch);
        AudioMixer::Install(MakeSdlMixer());
        SDL_DisplayMode mode{};
        // A failed query gives 0, which RateFor reads as unknown.
        int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
        pacer = FramePacer(FramePacer::RateFor(refresh, Application::GetInstance().Setting("max-fps")));
        // The first FrameSeconds measures from here; without it the difference would start from a
        // counter value of 0.
        last = SDL_GetPerformanceCounter();
        UpdateSize();
        return true;
    }
    ~WindowBackend() override {
        // The renderer draws into the window, so it has to go first. Left to member destruction,
        // it would outlive the window, since members are destroyed after this body.
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }

    // Drains every waiting event, even after a quit request, and reports the quit only at the end.
    // Pointer and key events are merely queued in Input; they become touches at its next
    // BeginFrame.
    bool Pump() override {
        auto& input = Input::GetInstance();
        auto& app = Application::GetInstance();
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    // Sent for any change of size, whether by the player or by the program.
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                        minimized = false;
#ifndef __EMSCRIPTEN__
                    // (In a page the page alone says when the player is away: hidden, or a phone
                    // held sideways. The canvas's own shown event at the start would undo that.)
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                        app.SetAway(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                        app.SetAway(false);
#endif
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.SetFocused(false);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetFocused(true);
                    break;
                // A phone's app going to the background and coming back.
                case SDL_APP_WILLENTERBACKGROUND:
                // Both background events may arrive for one departure; the second changes nothing,
                // as Application tells only changes.
                case SDL_APP_DIDENTERBACKGROUND: app.SetAway(true); break;
                case SDL_APP_DIDENTERFOREGROUND: app.SetAway(false); break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.PressBack();
                    // Backspace and Return do not come as SDL_TEXTINPUT, so they are added here as
                    // control characters to the same typed text.
                    if (e.key.keysym.sym == SDLK_BACKSPACE) input.TypeText("\b");
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.TypeText("\r");
                    if (e.key.keysym.sym == SDLK_PASTE || (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) ||
                        (e.key.keysym.sym == SDLK_INSERT && (e.key.keysym.mod & KMOD_SHIFT)))
                        input.PressPaste();
                    break;
                case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
                case SDL_MOUSEBUTTONDOWN:
                    // Mouse events that SDL makes up from a finger are skipped; otherwise one
                    // finger would press both touch 0 and its own touch.
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.PointerDown(0, Flip(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    // Sent whether or not a button is down; Input drops moves of a finger that has
                    // no touch.
                    if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(0, Flip(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                        input.PointerUp(0, Flip(e.button.x, e.button.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Finger ids start at 1 so they never clash with the mouse.
                    int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                    // SDL gives finger positions as fractions of the window from the top-left. On
                    // a screen 960 pixels high, a y of 0.25 becomes 0.75 * 960 = 720 from the
                    // bottom.
                    Vec2 p{e.tfinger.x * Screen::Width(), (1.0f - e.tfinger.y) * Screen::Height()};
                    if (e.type == SDL_FINGERDOWN) input.PointerDown(id, p);
                    else if (e.type == SDL_FINGERMOTION) input.PointerMove(id, p);
                    else input.PointerUp(id, p);
                    break;
                }
                default: break;
            }
        }
        if (open && minimized) {
            // Nothing to show: sleep until the window system says something, and do not let the
            // time spent away count as a frame.
            SDL_WaitEventTimeout(nullptr, 250);
            wasSuspended = true;
        }
        return open;
    }

    bool Suspended() const override { return minimized; }

    float FrameSeconds() override {
        uint64_t now = SDL_GetPerformanceCounter();
        // Restarting the clock makes the first frame after a suspension 0 seconds long, so the
        // game does not jump ahead by the time spent minimized.
        if (wasSuspended) {
            wasSuspended = false;
            last = now;
        }
        // Subtracted as integers first: the raw counters can be too large for a float to tell two
        // frames apart.
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        return dt;
    }

    void Present() override {
        list.Collect();
        renderer->Draw(list);
        // Read after the draw, so time that vsync already took counts towards the period and is
        // not slept again.
        double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (double sleep = pacer.AfterPresent(now); sleep > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    bool Screenshot(const std::string& file) override {
        list.Collect();
        // A picture whose texture is still to be made shows a frame late; a screenshot waits.
        for (int i = 0; i < 1000; i++) {
            renderer->Draw(list);
            if (renderer->Complete()) break;
        }
        return renderer->Screenshot(file);
    }

private:
    // SDL reports the mouse in window units, while Screen works in pixels, and the two differ on
    // high-density displays. A window 540 wide with 1080 pixels gives a pixelScale of 2. A width
    // of 0 keeps the scale at 1 instead of dividing by it.
    void UpdateSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        windowW = w;
        windowH = h;
        int pw = w, ph = h;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        pixelScale = w > 0 ? static_cast<float>(pw) / w : 1.0f;
        Screen::SetSize(pw, ph);
    }
    // Scales to pixels and turns y upwards: with a scale of 2 and a height of 1920 pixels, the
    // mouse at (100, 10) becomes (200, 1900).
    Vec2 Flip(int x, int y) const { return {x * pixelScale, static_cast<float>(Screen::Height()) - y * pixelScale}; }

    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    DrawList list;
    uint64_t last = 0;
    // Only a starting value; Open replaces it with the display's rate or the max-fps setting.
    FramePacer pacer{60};
    bool minimized = false, wasSuspended = false;
    int windowW = 540, windowH = 960;
    float pixelScale = 1;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

std::unique_ptr<Backend> MakeWindowBackend(int w, int h, const std::string& title, const Color& launch) {
    auto b = std::make_unique<WindowBackend>();
    // Returning null destroys the half-opened backend, whose destructor copes with a missing
    // window or renderer.
    if (!b->Open(w, h, title, launch)) return nullptr;
    return b;
}
