/*
 * Renders text with SDL_ttf into an alpha mask at four times the size, then lets the painter
 * sample that mask as if it were a shape. Paint calls Layer once for the outline and once for the
 * fill. Layer and Width each open and close the font under the shared lock, which is not
 * recursive, so Paint must not hold it when it calls Layer. While ready is false, painting does
 * nothing and widths are 0.
 */
#include "art/Lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Pictures are drawn on several threads, but the font engine is one library with a plain use
// count: every call into it takes this lock.
std::mutex fontLock;
}

Lettering::Lettering() {
    // The font engine counts its users: each Lettering starts it and stops it once.
    std::lock_guard lock(fontLock);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: no font engine (%s): pictures without words\n", TTF_GetError());
        return;
    }
    ready = true;
}

Lettering::~Lettering() {
    std::lock_guard lock(fontLock);
    // Only a start that succeeded is matched by a stop, so a failed Lettering does not lower the
    // count the others rely on.
    if (ready) TTF_Quit();
}

void Lettering::Paint(Painter& p, const std::string& text, float cx, float cy, int points, Rgba fill, Rgba outline,
                      float outlineWidth) {
    if (!ready) return;
    // The outline goes first so that the fill covers its middle. Its width is passed in quarter
    // pixels, cut to a whole number: 3.08 becomes 12.
    if (outlineWidth > 0) Layer(p, text, cx, cy, points, outline, static_cast<int>(outlineWidth * 4));
    Layer(p, text, cx, cy, points, fill, 0);
}

float Lettering::Width(const std::string& text, int points) {
    if (!ready) return 0;
    std::lock_guard lock(fontLock);
    TTF_Font* font = TTF_OpenFont(kFontFile, points * 4);
    if (!font) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    TTF_CloseFont(font);
    return w / 4.0f;
}

void Lettering::Layer(Painter& p, const std::string& text, float cx, float cy, int points, Rgba colour, int outline4) {
    SDL_Surface* raw = nullptr;
    {
        std::lock_guard lock(fontLock);
        TTF_Font* font = TTF_OpenFont(kFontFile, points * 4);
        if (!font) {
            std::fprintf(stderr, "artgen: cannot open %s: pictures without words\n", kFontFile);
            ready = false;
            return;
        }
        TTF_SetFontOutline(font, outline4);
        raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
    }
    if (!raw) return;
    // RGBA32 means the byte order R, G, B, A on every platform, so byte 3 of a pixel is its alpha.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    const int w4 = s->w, h4 = s->h;
    std::vector<uint8_t> alpha(static_cast<size_t>(w4) * h4);
    SDL_LockSurface(s);
    for (int y = 0; y < h4; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w4; x++) alpha[static_cast<size_t>(y) * w4 + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    const float x0 = cx - w4 / 8.0f, y0 = cy - h4 / 8.0f;
    p.FillBox(x0, y0, x0 + w4 / 4.0f, y0 + h4 / 4.0f,
              [&](float x, float y) {
                  int gx = static_cast<int>((x - x0) * 4), gy = static_cast<int>((y - y0) * 4);
                  // FillBox also visits pixels just beyond the box, so points outside the mask do
                  // arrive here.
                  if (gx < 0 || gy < 0 || gx >= w4 || gy >= h4) return false;
                  return alpha[static_cast<size_t>(gy) * w4 + gx] > 127;
              },
              colour);
}
