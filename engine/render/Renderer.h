#pragma once
// Drawing the canvas: the draw list is every shown Graphic by layer, then in hierarchy order. The null renderer
// draws nothing (headless runs); the SDL renderer draws into a window or, for screenshots, into
// an offscreen surface.
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "ui/Widgets.h"

using DrawItem = GraphicAt;

class DrawList {
public:
    void Collect();  // from the scenes, in draw order
    const std::vector<DrawItem>& Items() const { return items; }

private:
    std::vector<DrawItem> items, scratch;  // reused frame to frame
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(const DrawList& list) = 0;
    // Writes the last drawn frame as a PNG; false if it cannot.
    virtual bool Screenshot(const std::string& file) = 0;
    // False if the last frame left out pictures whose textures were still to be made.
    virtual bool Complete() const { return true; }
    // Fills a window with one colour and shows it, before anything is loaded for the first frame:
    // the launch screen a player sees at once, as a phone shows an app's own colour while it starts.
    virtual void ShowLaunchColour(const Color&) {}
};

class NullRenderer : public Renderer {
public:
    void Draw(const DrawList&) override {}
    bool Screenshot(const std::string&) override { return false; }
};

struct SDL_Renderer;
struct SDL_Window;
// Draws with SDL2. With a window it presents to it; without one it draws into a software surface
// of WIDTH x HEIGHT (offscreen screenshots).
std::unique_ptr<Renderer> MakeSdlRenderer(SDL_Window* window, int width, int height);
