/*
 * Queues pointer, back, paste and typing input as it arrives and hands it out in frame-sized
 * portions. The pointer and press calls only fill queues; BeginFrame turns those into the touch
 * list and this-frame flags that readers see. An event that would give a finger a second phase
 * change goes back into the queue for the next BeginFrame.
 */
#include "input/Input.h"

#include <algorithm>

#include "core/Registry.h"
#include "core/Time.h"

Input& Input::GetInstance() { return Registry::Get<Input>(); }

void Input::PointerDown(int f, Vec2 p) { queue.push_back({Kind::Down, f, p, Time::GameTime()}); }
void Input::PointerMove(int f, Vec2 p) {
    // Consecutive moves of one finger fold into the latest.
    if (!queue.empty() && queue.back().kind == Kind::Move && queue.back().finger == f) {
        // The touch itself moves only in BeginFrame, so its delta still spans all the folded
        // moves.
        queue.back().pos = p;
        queue.back().at = Time::GameTime();
        return;
    }
    queue.push_back({Kind::Move, f, p, Time::GameTime()});
}
void Input::PointerUp(int f, Vec2 p) { queue.push_back({Kind::Up, f, p, Time::GameTime()}); }
void Input::PressBack() { backQueued++; }

void Input::Clear() {
    queue.clear();
    touches.clear();
    backQueued = 0;
    backThisFrame = false;
    pasteQueued = pasteThisFrame = false;
    typedQueued.clear();
    typedThisFrame.clear();
}

void Input::BeginFrame() {
    // Ended touches were readable for the whole last frame. They go before new events apply, so
    // the same finger can press again.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    changed.clear();
    later.clear();
    for (const Raw& e : queue) {
        // With Down, Move and Up of one finger queued together, Down applies now, Move next frame
        // and Up the frame after. Holding every later event of that finger keeps their order.
        if (std::find(changed.begin(), changed.end(), e.finger) != changed.end()) {
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
        switch (e.kind) {
            case Kind::Down:
                if (it != touches.end()) {  // a lost release: end the old touch first
                    it->phase = TouchPhase::Ended;
                    later.push_back(e);
                } else {
                    touches.push_back({e.finger, TouchPhase::Began, e.pos, {}, e.at});
                }
                break;
            case Kind::Move:
                if (it == touches.end()) break;  // moves without a press (a hovering mouse)
                it->deltaPosition = e.pos - it->position;
                it->position = e.pos;
                it->phase = TouchPhase::Moved;
                it->time = e.at;
                break;
            case Kind::Up:
                if (it == touches.end()) break;
                it->deltaPosition = e.pos - it->position;
                it->position = e.pos;
                it->phase = TouchPhase::Ended;
                it->time = e.at;
                break;
        }
        changed.push_back(e.finger);
    }
    queue.swap(later);
    backThisFrame = backQueued > 0;
    // Three queued presses read as back on three successive frames, whereas repeated pastes merge
    // into one flag.
    if (backQueued > 0) backQueued--;
    pasteThisFrame = pasteQueued;
    pasteQueued = false;
    typedThisFrame.swap(typedQueued);
    // After the swap this holds last frame's text, which must not be typed again.
    typedQueued.clear();
}
