#pragma once
// Touches and the back key, fed by the backend (mouse = touch 0, SDL fingers) or by a flow
// script. Positions are window pixels with the origin at the bottom-left, y up. Each frame a
// finger changes phase at most once; further events wait for the next frame, so a press and a
// release in one frame still read as a tap. Every touch carries the game moment of the event
// that set its phase, so an event held over to a later frame keeps the moment it happened.
#include <string>
#include <vector>

#include "core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
    double time = 0;  // game time of the event behind this phase
};

class Input {
public:
    static Input& GetInstance();

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int i) const { return touches[static_cast<size_t>(i)]; }
    bool BackPressed() const { return backThisFrame; }
    // The player asked to paste this frame (Ctrl+V, Shift+Insert or a keyboard's paste key); what
    // to paste is on the platform's clipboard (Application::ClipboardText).
    bool PastePressed() const { return pasteThisFrame; }
    // Characters typed on a keyboard this frame ('\b' for backspace); empty on a phone without one.
    const std::string& TypedText() const { return typedThisFrame; }

    void PointerDown(int fingerId, Vec2 windowPos);
    void PointerMove(int fingerId, Vec2 windowPos);
    void PointerUp(int fingerId, Vec2 windowPos);
    void PressBack();
    void PressPaste() { pasteQueued = true; }
    void TypeText(const std::string& text) { typedQueued += text; }

    // Turns the queued events into this frame's touches.
    void BeginFrame();
    void Clear();

private:
    enum class Kind { Down, Move, Up };
    struct Raw {
        Kind kind;
        int finger;
        Vec2 pos;
        double at;
    };
    std::vector<Raw> queue;
    std::vector<Raw> later;    // reused frame to frame: reading input allocates nothing
    std::vector<int> changed;
    std::vector<Touch> touches;
    int backQueued = 0;
    bool backThisFrame = false;
    bool pasteQueued = false, pasteThisFrame = false;
    std::string typedQueued;
    std::string typedThisFrame;
};
