// artsheet PREFIX [GROUP]: draws a contact sheet of the match figures, kit tinted as the game
// tints it, into PREFIX-<group>.png, to look at the drawings without running the game.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "art/FigureArt.h"

namespace {
// An opaque RGBA canvas that frames are blended onto; its alpha stays 255 because Put writes only
// the three colour channels.
struct Sheet {
    int w, h;
    std::vector<uint8_t> px;
    Sheet(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4) {
        for (size_t i = 0; i < px.size(); i += 4) px[i] = 70, px[i + 1] = 140, px[i + 2] = 72, px[i + 3] = 255;
    }
    // Paints a frame at (ox, oy), tinting its kit pixels with `kit` the way the renderer does.
    void Put(const Painter& p, int ox, int oy, const float kit[3]) {
        const auto& rgba = p.Pixels();
        const auto& mask = p.KitMask();
        for (int y = 0; y < p.Height(); y++)
            for (int x = 0; x < p.Width(); x++) {
                int sx = ox + x, sy = oy + y;
                // Pixels that fall outside the sheet are skipped, so a frame may overhang an edge.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                size_t i = static_cast<size_t>(y) * p.Width() + x;
                float c[3] = {rgba[i * 4] / 255.0f, rgba[i * 4 + 1] / 255.0f, rgba[i * 4 + 2] / 255.0f};
                float m = mask[i] / 255.0f, a = rgba[i * 4 + 3] / 255.0f;
                if (m > 0) {
                    float lum = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
                    // Below 0.7 this comes to lum + 0.3, above it the shade climbs to 1.15 at
                    // white. A grey of 156 has lum 0.61 and darkens the kit to about 0.91 of its
                    // colour; 0.7 leaves it unchanged.
                    float shade = lum < 0.7f ? 1.0f - (0.7f - lum) / 0.7f * 0.35f * 2.0f : 1.0f + (lum - 0.7f) / 0.3f * 0.15f;
                    for (int k = 0; k < 3; k++) c[k] = c[k] * (1 - m) + std::min(1.0f, kit[k] * shade) * m;
                }
                uint8_t* d = &px[(static_cast<size_t>(sy) * w + sx) * 4];
                for (int k = 0; k < 3; k++) d[k] = static_cast<uint8_t>(d[k] * (1 - a) + c[k] * 255 * a);
            }
    }
    // Enlarges by repeating each pixel zoom times both ways, so zoom must be at least 1 or the
    // division fails.
    bool Save(const std::string& file, int zoom) {
        int zw = w * zoom, zh = h * zoom;
        std::vector<uint8_t> z(static_cast<size_t>(zw) * zh * 4);
        for (int y = 0; y < zh; y++)
            for (int x = 0; x < zw; x++)
                for (int k = 0; k < 4; k++)
                    z[(static_cast<size_t>(y) * zw + x) * 4 + k] = px[(static_cast<size_t>(y / zoom) * w + x / zoom) * 4 + k];
        // The surface borrows z's memory instead of copying it, so z has to outlive the save and
        // the free below.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(z.data(), zw, zh, 32, zw * 4, SDL_PIXELFORMAT_ABGR8888);
        bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
        if (s) SDL_FreeSurface(s);
        return ok;
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artsheet PREFIX [FOLDER-FILTER] [FRAMES-PER-ROW] [ZOOM]\n");
        return 2;
    }
    // An empty filter is found in every folder name, so leaving it out selects all the jobs.
    std::string filter = argc > 2 ? argv[2] : "";
    // Text that is not a number reads as 0 and is raised to 1, which keeps the sheet's width above
    // zero.
    int perRow = argc > 3 ? std::max(1, std::atoi(argv[3])) : 8;
    int zoom = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, 4) : 1;
    const float kits[3][3] = {{0.1f, 0.25f, 0.75f}, {0.95f, 0.75f, 0.1f}, {0.8f, 0.1f, 0.15f}};
    std::vector<FigureArt::Job> jobs;
    for (auto& j : FigureArt::AllJobs())
        if (std::string(j.anim->folder).find(filter) != std::string::npos) jobs.push_back(j);
    if (jobs.empty()) return 1;
    // All cells share the largest frame's size, so animations of different sizes line up in one
    // grid.
    int cw = 0, ch = 0;
    for (auto& j : jobs) cw = std::max(cw, j.anim->width), ch = std::max(ch, j.anim->height);
    // One row per animation: up to perRow frames spread evenly over it.
    Sheet sheet(cw * perRow, ch * static_cast<int>(jobs.size()));
    for (size_t r = 0; r < jobs.size(); r++) {
        int n = jobs[r].anim->frames, shown = std::min(n, perRow);
        for (int k = 0; k < shown; k++) {
            // Spreads the picks so that the first and last frames are both shown: 12 frames in 8
            // cells give 0, 1, 3, 4, 6, 7, 9, 11. A single cell takes frame 0, which avoids
            // dividing by zero.
            int f = shown == 1 ? 0 : k * (n - 1) / (shown - 1);
            Painter p = FigureArt::DrawFrame(jobs[r], f);
            // Centred across the cell and standing on its bottom edge; the three kits take turns
            // row by row.
            sheet.Put(p, k * cw + (cw - p.Width()) / 2, static_cast<int>(r) * ch + (ch - p.Height()), kits[r % 3]);
        }
    }
    std::string name = std::string(argv[1]) + ".png";
    return sheet.Save(name, zoom) ? 0 : 1;
}
