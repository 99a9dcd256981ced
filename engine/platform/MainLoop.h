#pragma once
// Who drives the frames. On a desktop (and headless) a plain loop calls FRAME until it returns
// false and returns what FINISH returns. In a browser the page's animation frames call it (a page must never block), and after
// every prefs save the browser's copy of the data folder is brought up to date; there the call
// never returns, and FINISH runs when the last frame has.
#include <functional>

int RunFrames(std::function<bool()> frame, std::function<int()> finish);
