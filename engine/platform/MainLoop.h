#pragma once
// Who drives the frames. On a desktop (and headless) a plain loop calls FRAME until it returns
// false and returns what FINISH returns. In a browser the page's animation frames call it (a page
// must never block), every prefs save is copied to the browser's storage and told stored once it
// is there; the call never returns, and FINISH runs when the last frame has.
#include <functional>

// AGAIN starts a finished run over in the same process: the page's PLAY AGAIN (unused elsewhere).
int RunFrames(std::function<bool()> frame, std::function<int()> finish, std::function<void()> again = {});
