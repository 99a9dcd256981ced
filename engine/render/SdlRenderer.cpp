// The SDL2 renderer: sprites as textured quads (SDL_RenderGeometry), texts through SDL_ttf, team
// kits tinted once per sprite, material and colour.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "core/Time.h"
#include "render/Renderer.h"
#include "ui/Canvas.h"
#include "ui/Widgets.h"

namespace {

// A kit drawing's shirt is drawn in greys at and above 0.67, its trousers, cap and helmet below
// 0.63; between the two the kit colour gives way to the material's trim.
constexpr float kTrimLine = 0.65f, kTrimBlend = 0.02f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Window* w, int width, int height) : window(w) {
        if (window) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) Log::Error(std::string("render: no SDL renderer: ") + SDL_GetError());
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // SDL's software renderer leaves hairline gaps between triangles that share an edge, so it
        // draws every picture whole (headless screenshots); GPU rasterisers meet edges exactly.
        SDL_RendererInfo info{};
        pieces = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
        if (!TTF_WasInit() && TTF_Init() != 0) Log::Warn(std::string("render: no fonts: ") + TTF_GetError());
        fontFile = Resources::FontFile("Fonts/DejaVuSans");
        boldFontFile = Resources::FontFile("Fonts/DejaVuSans-Bold");
        if (boldFontFile.empty()) boldFontFile = fontFile;
    }

    ~SdlRenderer() override {
        for (auto& [k, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool Ok() const { return renderer != nullptr; }

    void ShowLaunchColour(const Color& c) override {
        // A plain fill needs none of the drawing states a first frame of pictures makes the
        // driver build, so the window shows it well before that frame is ready.
        if (!renderer || !window) return;
        SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    bool Complete() const override { return complete; }

    void Draw(const DrawList& list) override {
        if (!renderer) return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::SetSize(w, h);
        fit = Canvas::FitIn(w, h);
        outW = w;
        outH = h;
        Prepare(list);
        // Only what shows is filled: the bars beside the game area, and the area itself unless an
        // opaque picture covers it anyway.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_Rect game = GameArea();
        if (!Covers(coveredUpTo > 0 ? prepared[coveredUpTo - 1].occluder : SDL_FRect{}, game)) {
            SDL_RenderClear(renderer);
        } else {
            SDL_Rect bars[4] = {{0, 0, game.x, h}, {game.x + game.w, 0, w - game.x - game.w, h},
                                {game.x, 0, game.w, game.y}, {game.x, game.y + game.h, game.w, h - game.y - game.h}};
            for (auto& b : bars)
                if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer, &b);
        }
        // Nothing is drawn outside the game area: the bars stay black under everything.
        SDL_RenderSetClipRect(renderer, &game);
        // Pieces only for big pictures: for a small one an extra draw costs more than the fill it saves.
        const float bigArea = 0.1f * static_cast<float>(game.w) * static_cast<float>(game.h);
        for (size_t i = coveredUpTo > 0 ? coveredUpTo - 1 : 0; i < prepared.size(); i++) {
            const Prepared& p = prepared[i];
            if (p.hidden) continue;
            if (!p.image) DrawText(*p.text, p.item->world);
            else if (p.axis && pieces && p.box.w * p.box.h >= bigArea) DrawPieces(p, i);
            else DrawImage(*p.image, p.item->world, p.tex);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        DrawIntoBars(game);
        if (window) SDL_RenderPresent(renderer);
        frame++;
        if (frame % 600 == 0 && texts.size() > 400) DropOldTexts();
        if (window && frame % 120 == 0) DropUnusedTextures();
    }

    bool Screenshot(const std::string& file) override {
        if (!renderer) return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return false;
        std::vector<unsigned char> png;
        std::string why;
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
            !EncodePng(shot, png))
            why = SDL_GetError();
        SDL_FreeSurface(shot);
        if (why.empty()) why = WriteWhole(file, png);
        if (!why.empty()) Log::Warn("render: cannot write screenshot " + file + ": " + why);
        return why.empty();
    }

private:
    // The picture as PNG bytes in memory, so that writing the file is one checked step.
    static bool EncodePng(SDL_Surface* shot, std::vector<unsigned char>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return false;
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
        rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size());
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
            const auto* b = static_cast<const unsigned char*>(data);
            v->insert(v->end(), b, b + size * num);
            return num;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return IMG_SavePNG_RW(shot, rw, 1) == 0 && !out.empty();
    }

    // Writes BYTES to FILE, every write and the close checked; "" when it worked. A file left
    // half written is removed (only a regular file: a device such as /dev/full stays).
    static std::string WriteWhole(const std::string& file, const std::vector<unsigned char>& bytes) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) return std::strerror(errno);
        std::string why;
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
            why = std::strerror(errno);
        if (std::fclose(f) != 0 && why.empty()) why = std::strerror(errno);
        if (!why.empty()) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        }
        return why;
    }

    SDL_FPoint ToWindow(Vec2 canvas) const {
        float x = (canvas.x + Canvas::kWidth * 0.5f) * fit.scale + fit.offset.x;
        float y = (canvas.y + Canvas::kHeight * 0.5f) * fit.scale + fit.offset.y;
        return {x, static_cast<float>(outH) - y};
    }

    // A sprite's texture, made once per sprite, kit material and kit colour.
    struct SpriteTex {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;                // every pixel: draw without blending
        SDL_Rect inner{0, 0, 0, 0};         // an opaque rectangle inside it (texture pixels)
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        uint64_t lastFrame = 0;  // the frame that last drew it
        // The cache is keyed by the sprite's and the material's address: held here, they live as
        // long as their entry, so no other sprite can take their memory and their texture.
        std::shared_ptr<const Sprite> sprite;
        std::shared_ptr<const Material> material;
    };

    // The largest rectangle of fully opaque pixels around the picture's centre row and column
    // (what a picture hides of what is under it).
    static SDL_Rect OpaqueInner(const uint8_t* rgba, int w, int h) {
        auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
        const int cx = w / 2, cy = h / 2;
        if (w <= 0 || h <= 0 || alpha(cx, cy) != 255) return {0, 0, 0, 0};
        SDL_Rect best{0, 0, 0, 0};
        int lo = 0, hi = w - 1;
        for (int k = 0; cy - k >= 0 && cy + k < h; k++) {
            for (int y : {cy - k, cy + k}) {
                int l = cx, r = cx;
                if (alpha(cx, y) != 255) return best;
                while (l - 1 >= lo && alpha(l - 1, y) == 255) l--;
                while (r + 1 <= hi && alpha(r + 1, y) == 255) r++;
                lo = std::max(lo, l);
                hi = std::min(hi, r);
            }
            int area = (hi - lo + 1) * (2 * k + 1);
            if (area > best.w * best.h) best = {lo, cy - k, hi - lo + 1, 2 * k + 1};
        }
        return best;
    }

    // SCALE: window pixels per texel where it is drawn. A picture drawn at under half its size
    // gets a texture of half its size (a quarter of the memory, and as sharp there).
    const SpriteTex* SpriteTexture(const Image& img, float scale) {
        const Sprite* s = img.sprite.get();
        const Material* m = img.material.get();
        bool tint = m && s->HasKitMask();
        Color kc = tint ? img.kitColor : Color{};
        const bool half = scale < 0.45f && s->width >= 16 && s->height >= 16;
        auto key = std::make_tuple(s, tint ? m : nullptr, ToByte(kc.r), ToByte(kc.g), ToByte(kc.b), half);
        if (auto it = textures.find(key); it != textures.end()) {
            it->second.lastFrame = frame;
            return &it->second;
        }
        if (half) {  // a full-size one already made serves as well
            std::get<5>(key) = false;
            if (auto it = textures.find(key); it != textures.end()) {
                it->second.lastFrame = frame;
                return &it->second;
            }
            std::get<5>(key) = true;
        }
        if (window && uploadSeconds > kUploadBudget) {
            complete = false;
            return nullptr;
        }
        const uint64_t t0 = SDL_GetPerformanceCounter();
        SpriteTex& out = textures[key];
        out.lastFrame = frame;
        out.sprite = img.sprite;
        if (tint) out.material = img.material;
        MakeTexture(*s, m, tint, kc, half, out);
        uploadSeconds += static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency());
        return &out;
    }

    // Half size, each texel the alpha-weighted mean of four (a see-through texel lends no colour).
    static void Halve(const uint8_t* src, int w, int h, std::vector<uint8_t>& out, int& hw, int& hh) {
        hw = w / 2, hh = h / 2;
        out.assign(static_cast<size_t>(hw) * hh * 4, 0);
        for (int y = 0; y < hh; y++)
            for (int x = 0; x < hw; x++) {
                unsigned sum[3] = {0, 0, 0}, alpha = 0;
                for (int k = 0; k < 4; k++) {
                    const uint8_t* p = src + (static_cast<size_t>(2 * y + k / 2) * w + 2 * x + k % 2) * 4;
                    for (int c = 0; c < 3; c++) sum[c] += p[c] * p[3];
                    alpha += p[3];
                }
                uint8_t* d = &out[(static_cast<size_t>(y) * hw + x) * 4];
                for (int c = 0; c < 3; c++) d[c] = alpha ? static_cast<uint8_t>((sum[c] + alpha / 2) / alpha) : 0;
                d[3] = static_cast<uint8_t>((alpha + 2) / 4);
            }
    }

    void MakeTexture(const Sprite& sprite, const Material* m, bool tint, Color kc, bool half, SpriteTex& out) {
        const Sprite* s = &sprite;
        if (!s->EnsurePixels() || s->rgba.size() != static_cast<size_t>(s->width) * s->height * 4) return;
        const uint8_t* upload = s->rgba.data();
        if (tint && s->kitMask.size() == static_cast<size_t>(s->width) * s->height) {
            tinted.assign(s->rgba.begin(), s->rgba.end());
            for (size_t i = 0; i < s->kitMask.size(); i++) {
                float mask = s->kitMask[i] / 255.0f;
                if (mask <= 0) continue;
                uint8_t* p = &tinted[i * 4];
                float lum = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
                // The drawing's kit is mid-grey at 0.7: darker keeps its folds, lighter its shine.
                float shade = lum < 0.7f ? 1.0f - (0.7f - lum) / 0.7f * m->shadow * 2.0f
                                         : 1.0f + (lum - 0.7f) / 0.3f * m->highlight;
                // Greys below the trim line are the kit's second colour (trousers, cap, helmet,
                // belt): they take the material's trim instead of the kit colour.
                float trim = std::clamp((kTrimLine - lum) / kTrimBlend, 0.0f, 1.0f);
                float cols[3] = {kc.r + (m->trim.r - kc.r) * trim, kc.g + (m->trim.g - kc.g) * trim,
                                 kc.b + (m->trim.b - kc.b) * trim};
                for (int c = 0; c < 3; c++) {
                    float v = m->shading == "flat" ? cols[c] : cols[c] * shade;
                    p[c] = ToByte(p[c] / 255.0f * (1 - mask) + v * mask);
                }
            }
            upload = tinted.data();
        }
        int tw = s->width, th = s->height;
        if (half) {
            Halve(upload, s->width, s->height, halved, tw, th);
            upload = halved.data();
        }
        out.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (out.texture) {
            SDL_UpdateTexture(out.texture, nullptr, upload, tw * 4);
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
            out.w = tw;
            out.h = th;
            out.opaque = s->Opaque();
            out.inner = SDL_Rect{0, 0, tw, th};
            if (!out.opaque) {
                // A texel in, so that smooth filtering inside never reaches a see-through texel.
                SDL_Rect r = OpaqueInner(upload, tw, th);
                out.inner = r.w > 2 && r.h > 2 ? SDL_Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2} : SDL_Rect{0, 0, 0, 0};
            }
        }
        // The GPU has it now; a file-backed sprite is decoded again only for another kit colour.
        s->ReleasePixels();
        std::vector<uint8_t>().swap(tinted);
        std::vector<uint8_t>().swap(halved);
    }

    SDL_Rect GameArea() const {
        int x = static_cast<int>(std::lround(fit.offset.x));
        int y = static_cast<int>(std::lround(fit.offset.y));
        int gw = static_cast<int>(std::lround(Canvas::kWidth * fit.scale));
        int gh = static_cast<int>(std::lround(Canvas::kHeight * fit.scale));
        return {x, outH - y - gh, gw, gh};
    }

    static bool Covers(const SDL_FRect& outer, const SDL_Rect& r) {
        return outer.w > 0 && outer.x <= r.x && outer.y <= r.y && outer.x + outer.w >= r.x + r.w &&
               outer.y + outer.h >= r.y + r.h;
    }
    static bool Covers(const SDL_FRect& outer, const SDL_FRect& r) {
        return outer.w > 0 && outer.x <= r.x && outer.y <= r.y && outer.x + outer.w >= r.x + r.w &&
               outer.y + outer.h >= r.y + r.h;
    }

    struct Prepared {
        const DrawItem* item;
        const Image* image;
        const Text* text;
        const SpriteTex* tex;
        SDL_FRect box;       // window pixels it may touch (images)
        SDL_FRect occluder;  // window pixels it paints fully opaque (w = 0: none)
        bool hidden;
        bool axis;           // a whole, unturned image: drawn in window-rectangle pieces
        float x0, x1, y0, y1;  // window x at u = 0 and 1, window y at v = 0 and 1
    };

    // Window rectangle of the element-local rectangle (x0, y0)-(x1, y1); false if it is turned.
    bool WindowRect(const Affine2& world, float x0, float y0, float x1, float y1, SDL_FRect& out) const {
        if (std::fabs(world.b) > 1e-6f || std::fabs(world.c) > 1e-6f) return false;
        SDL_FPoint p = ToWindow(world.Apply({x0, y0})), q = ToWindow(world.Apply({x1, y1}));
        out = {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
        return true;
    }

    // Resolves the textures of what shows and leaves out the pictures that a later opaque picture
    // hides completely (the sky under the outfield) or that lie outside the game area; those are never
    // decoded. Walked from the top down, so a picture's occluders are known before it. In the
    // window new textures are made within a time budget per frame: a picture over it shows a
    // frame later rather than the frame stalling (screenshots wait for everything).
    // COVEREDUPTO is one past the last item that covers the whole game area: nothing before it shows.
    void Prepare(const DrawList& list) {
        prepared.clear();
        occluders.clear();
        coveredUpTo = 0;
        complete = true;
        uploadSeconds = 0;
        const SDL_Rect game = GameArea();
        const SDL_FRect screen{static_cast<float>(game.x), static_cast<float>(game.y), static_cast<float>(game.w),
                               static_cast<float>(game.h)};  // what can show
        const SDL_FRect window{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
        const float bigArea = 0.1f * static_cast<float>(game.w) * static_cast<float>(game.h);
        for (auto& item : list.Items()) {
            Prepared p{&item, dynamic_cast<const Image*>(item.graphic), nullptr, nullptr, {0, 0, 0, 0}, {0, 0, 0, 0},
                       false, false, 0, 0, 0, 0};
            if (!p.image) {
                p.text = dynamic_cast<const Text*>(item.graphic);
                if (p.text) prepared.push_back(p);
                continue;
            }
            const Image& img = *p.image;
            if (img.color.a <= 0.001f || img.fillAmount <= 0) continue;
            const float left = -img.pivot.x * img.size.x, bottom = -img.pivot.y * img.size.y;
            const bool whole = img.fillAmount >= 1.0f || img.fillMethod == Image::FillMethod::None;
            if (WindowRect(item.world, left, bottom, left + img.size.x, bottom + img.size.y, p.box) && whole) {
                SDL_FPoint a = ToWindow(item.world.Apply({left, bottom}));
                SDL_FPoint b = ToWindow(item.world.Apply({left + img.size.x, bottom + img.size.y}));
                p.axis = p.box.w > 0 && p.box.h > 0;
                p.x0 = a.x, p.x1 = b.x, p.y0 = a.y, p.y1 = b.y;
            }
            prepared.push_back(p);
        }
        for (size_t i = prepared.size(); i-- > 0;) {
            Prepared& p = prepared[i];
            if (!p.image) continue;
            SDL_FRect seen;
            // The field and what is on it may also show in the bars beside the game area.
            const SDL_FRect& canShow = p.item->layer < DrawLayer::Hud ? window : screen;
            if (coveredUpTo > 0 || (p.box.w > 0 && !Overlap(p.box, canShow, seen))) {
                p.hidden = true;
                continue;
            }
            if (p.box.w > 0)
                for (size_t j : occluders)
                    if (Covers(prepared[j].occluder, p.box)) p.hidden = true;
            if (p.hidden) continue;
            const Image& img = *p.image;
            if (img.sprite) {
                const Affine2& w = p.item->world;
                const float scale = fit.scale * std::max(std::hypot(w.a, w.b) * img.size.x / std::max(1, img.sprite->width),
                                                         std::hypot(w.c, w.d) * img.size.y / std::max(1, img.sprite->height));
                p.tex = SpriteTexture(img, scale);
                if (!p.tex || !p.tex->texture) {  // not made yet, or a picture that could not be read
                    p.hidden = true;
                    continue;
                }
            }
            if (!p.axis || ToByte(img.color.a) != 255) continue;
            const float left = -img.pivot.x * img.size.x, bottom = -img.pivot.y * img.size.y;
            if (!p.tex) {
                p.occluder = p.box;
            } else if (p.tex->inner.w > 0 && p.tex->w > 0 && p.tex->h > 0) {
                // Texture rows run down, element v runs up; a flip mirrors the columns.
                const SDL_Rect& r = p.tex->inner;
                float u0 = static_cast<float>(r.x) / p.tex->w, u1 = static_cast<float>(r.x + r.w) / p.tex->w;
                if (img.flipX) std::swap(u0, u1), u0 = 1 - u0, u1 = 1 - u1;
                float v1 = 1 - static_cast<float>(r.y) / p.tex->h, v0 = 1 - static_cast<float>(r.y + r.h) / p.tex->h;
                WindowRect(p.item->world, left + u0 * img.size.x, bottom + v0 * img.size.y, left + u1 * img.size.x,
                           bottom + v1 * img.size.y, p.occluder);
            }
            // Whole pixels inward, so that the pieces an image is drawn in meet on pixel edges.
            SDL_FRect& o = p.occluder;
            float ox1 = std::floor(o.x + o.w), oy1 = std::floor(o.y + o.h);
            o.x = std::ceil(o.x), o.y = std::ceil(o.y);
            o.w = std::max(0.0f, ox1 - o.x), o.h = std::max(0.0f, oy1 - o.y);
            if (o.h <= 0) o.w = 0;
            if (o.w * o.h >= bigArea) {
                occluders.push_back(i);
                if (Covers(o, game)) coveredUpTo = i + 1;
            }
        }
    }

    // Blending only where something shows through, and the smooth filter only where the picture
    // is scaled or turned.
    void SetModes(const Image& img, const Affine2& world, const SpriteTex* t, bool opaque) {
        const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (!t) {
            SDL_SetRenderDrawBlendMode(renderer, blend);
            return;
        }
        auto* st = const_cast<SpriteTex*>(t);
        if (st->blend != blend) SDL_SetTextureBlendMode(st->texture, st->blend = blend);
        // One texel to one pixel, on whole pixels: the nearest texel is the exact one.
        SDL_FPoint corner = ToWindow(world.Apply({-img.pivot.x * img.size.x, -img.pivot.y * img.size.y}));
        bool exact = std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f &&
                     std::fabs(std::fabs(world.a) * img.size.x * fit.scale - t->w) < 0.01f &&
                     std::fabs(std::fabs(world.d) * img.size.y * fit.scale - t->h) < 0.01f &&
                     std::fabs(corner.x - std::round(corner.x)) < 0.01f && std::fabs(corner.y - std::round(corner.y)) < 0.01f;
        const SDL_ScaleMode mode = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        if (st->scale != mode) SDL_SetTextureScaleMode(st->texture, st->scale = mode);
    }

    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b, SDL_FRect& out) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        if (x1 <= x0 || y1 <= y0) return false;
        out = {x0, y0, x1 - x0, y1 - y0};
        return true;
    }
    // A minus B as up to four rectangles (bands above and below, then left and right of B).
    static int Subtract(const SDL_FRect& a, const SDL_FRect& b, SDL_FRect out[4]) {
        SDL_FRect in;
        if (!Overlap(a, b, in)) {
            out[0] = a;
            return 1;
        }
        int n = 0;
        auto add = [&](float x, float y, float w, float h) {
            if (w > 0.01f && h > 0.01f) out[n++] = {x, y, w, h};
        };
        add(a.x, a.y, a.w, in.y - a.y);
        add(a.x, in.y + in.h, a.w, a.y + a.h - in.y - in.h);
        add(a.x, in.y, in.x - a.x, in.h);
        add(in.x + in.w, in.y, a.x + a.w - in.x - in.w, in.h);
        return n;
    }

    // Draws the part of an unturned image that falls in window rectangle R.
    void DrawPiece(const Prepared& p, const SDL_FRect& r, bool opaque) {
        const Image& img = *p.image;
        SDL_Color col{ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(img.color.a)};
        SetModes(img, p.item->world, p.tex, opaque);
        const float dx = p.x1 - p.x0, dy = p.y1 - p.y0;
        auto vert = [&](float x, float y) {
            float u = (x - p.x0) / dx, v = (y - p.y0) / dy;
            float tu = img.flipX ? 1 - u : u;
            return SDL_Vertex{{x, y}, col, {tu, 1 - v}};
        };
        SDL_Vertex q[4] = {vert(r.x, r.y), vert(r.x + r.w, r.y), vert(r.x + r.w, r.y + r.h), vert(r.x, r.y + r.h)};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, p.tex ? p.tex->texture : nullptr, q, 4, idx, 6);
    }

    // The bars of a window taller or wider than the game (or of both, where the safe-area insets
    // squeeze the game area from two sides) show the game carried on, so a phone of any shape is
    // filled, in draw order:
    // - every unturned picture that runs along a whole edge of the game area (a background, the
    //   field, a dim, a card or an ad over everything; in the HUD layer only one that covers the
    //   whole area, a screen's dim or card) goes on into the bar beyond that edge: its own picture
    //   where it reaches past the edge, its edge row (or column, or corner) stretched beyond that,
    //   to the window's edge;
    // - the field and what is on it (the layers under the HUD) show in the bars as far as they
    //   reach, the pitch strip or the keeper that the game area's edge would cut, but are not
    //   stretched.
    // The rest of the HUD (the score strip, buttons, texts) stays inside the game area.
    void DrawIntoBars(const SDL_Rect& game) {
        const float gx0 = static_cast<float>(game.x), gy0 = static_cast<float>(game.y);
        const float gx1 = gx0 + static_cast<float>(game.w), gy1 = gy0 + static_cast<float>(game.h);
        const float w = static_cast<float>(outW), h = static_cast<float>(outH);
        // The window outside the game area: the bands above and below, the window's width; the
        // bands beside, the game area's height (window y runs down).
        SDL_FRect bars[4];
        int n = 0;
        if (gy0 >= 1) bars[n++] = {0, 0, w, gy0};
        if (h - gy1 >= 1) bars[n++] = {0, gy1, w, h - gy1};
        if (gx0 >= 1) bars[n++] = {0, gy0, gx0, gy1 - gy0};
        if (w - gx1 >= 1) bars[n++] = {gx1, gy0, w - gx1, gy1 - gy0};
        if (n == 0) return;
        constexpr float kSlack = 0.5f;
        for (size_t i = coveredUpTo > 0 ? coveredUpTo - 1 : 0; i < prepared.size(); i++) {
            const Prepared& p = prepared[i];
            if (p.hidden || !p.image || !p.axis) continue;
            const SDL_FRect& b = p.box;
            const bool acrossX = b.x <= gx0 + kSlack && b.x + b.w >= gx1 - kSlack;
            const bool acrossY = b.y <= gy0 + kSlack && b.y + b.h >= gy1 - kSlack;
            // The HUD (the score strip, a screen's controls) keeps to the game area; only what
            // covers all of it there (a screen's dim or card) fills the window.
            if (p.item->layer == DrawLayer::Hud && !(acrossX && acrossY)) continue;
            const bool top = acrossX && b.y <= gy0 + kSlack, bottom = acrossX && b.y + b.h >= gy1 - kSlack;
            const bool left = acrossY && b.x <= gx0 + kSlack, right = acrossY && b.x + b.w >= gx1 - kSlack;
            const bool field = p.item->layer < DrawLayer::Hud;
            if (!field && !top && !bottom && !left && !right) continue;
            // What it fills: its box, carried on to the window's edge beyond each edge it runs along.
            const float ex0 = left ? 0 : b.x, ex1 = right ? w : b.x + b.w;
            const float ey0 = top ? 0 : b.y, ey1 = bottom ? h : b.y + b.h;
            for (int k = 0; k < n; k++) {
                const SDL_FRect& bar = bars[k];
                const float px0 = std::max(bar.x, ex0), px1 = std::min(bar.x + bar.w, ex1);
                const float py0 = std::max(bar.y, ey0), py1 = std::min(bar.y + bar.h, ey1);
                if (px1 <= px0 || py1 <= py0) continue;
                // Its own picture in the middle cell; edge rows, columns and corners around it. The
                // cells meet on whole pixels, so a see-through picture darkens no row twice.
                const float xs[4] = {px0, std::clamp(std::round(b.x), px0, px1), std::clamp(std::round(b.x + b.w), px0, px1), px1};
                const float ys[4] = {py0, std::clamp(std::round(b.y), py0, py1), std::clamp(std::round(b.y + b.h), py0, py1), py1};
                for (int cy = 0; cy < 3; cy++)
                    for (int cx = 0; cx < 3; cx++) {
                        const SDL_FRect cell{xs[cx], ys[cy], xs[cx + 1] - xs[cx], ys[cy + 1] - ys[cy]};
                        if (cell.w <= 0 || cell.h <= 0) continue;
                        if (cx == 1 && cy == 1) DrawPiece(p, cell, false);
                        else if (cx == 1) DrawEdge(p, cell, true, cy == 2);
                        else if (cy == 1) DrawEdge(p, cell, false, cx == 2);
                        else DrawEdge(p, cell, true, cy == 2);  // a corner: the corner texel
                    }
            }
        }
    }

    // Fills R with the picture's edge row (VERTICAL) or column, stretched: the bottom (or right)
    // one when FAR. (A copy of a one-texel band: a triangle whose texture has no height would be
    // drawn untextured by the software renderer.)
    void DrawEdge(const Prepared& p, const SDL_FRect& r, bool vertical, bool far) {
        const Image& img = *p.image;
        const SDL_Color col{ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(img.color.a)};
        if (!p.tex) {
            SDL_SetRenderDrawBlendMode(renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer, &r);
            return;
        }
        SetModes(img, p.item->world, p.tex, false);
        const int texW = std::max(1, p.tex->w), texH = std::max(1, p.tex->h);
        // Texture x (or y) of a window x (or y) along the edge; window y runs down, v up the element.
        auto texX = [&](float x) {
            float u = (x - p.x0) / (p.x1 - p.x0);
            return (img.flipX ? 1 - u : u) * static_cast<float>(texW);
        };
        auto texY = [&](float y) { return (1 - (y - p.y0) / (p.y1 - p.y0)) * static_cast<float>(texH); };
        SDL_Rect src;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (vertical) {
            const float a = texX(r.x), b = texX(r.x + r.w);
            if (a > b) flip = SDL_FLIP_HORIZONTAL;
            const int x0 = std::clamp(static_cast<int>(std::lround(std::min(a, b))), 0, texW - 1);
            const int x1 = std::clamp(static_cast<int>(std::lround(std::max(a, b))), x0 + 1, texW);
            // The row on the bar's side (texture rows run down the element unless it is mirrored).
            const int row = (far == (p.y1 < p.y0)) ? texH - 1 : 0;
            src = {x0, row, x1 - x0, 1};
        } else {
            const float a = texY(r.y), b = texY(r.y + r.h);
            if (a > b) flip = SDL_FLIP_VERTICAL;
            const int y0 = std::clamp(static_cast<int>(std::lround(std::min(a, b))), 0, texH - 1);
            const int y1 = std::clamp(static_cast<int>(std::lround(std::max(a, b))), y0 + 1, texH);
            const bool rightCol = (far == (p.x1 > p.x0)) != img.flipX;  // the column on the bar's side
            src = {rightCol ? texW - 1 : 0, y0, 1, y1 - y0};
        }
        SDL_Texture* tex = p.tex->texture;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyExF(renderer, tex, &src, &r, 0, nullptr, flip);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }

    // An unturned image in pieces: what a later big opaque picture hides is left out, and its
    // own opaque middle is drawn without blending.
    void DrawPieces(const Prepared& p, size_t index) {
        const SDL_Rect game = GameArea();
        const SDL_FRect screen{static_cast<float>(game.x), static_cast<float>(game.y), static_cast<float>(game.w),
                               static_cast<float>(game.h)};
        SDL_FRect visible;
        if (!Overlap(p.box, screen, visible)) return;
        SDL_FRect pieces[4];
        int n = 1;
        pieces[0] = visible;
        for (size_t j : occluders) {
            SDL_FRect in;
            if (j > index && Overlap(visible, prepared[j].occluder, in)) {
                n = Subtract(visible, prepared[j].occluder, pieces);
                break;
            }
        }
        const bool allOpaque = ToByte(p.image->color.a) == 255 && (!p.tex || p.tex->opaque);
        for (int k = 0; k < n; k++) {
            SDL_FRect inner;
            if (allOpaque || p.occluder.w <= 0 || !Overlap(pieces[k], p.occluder, inner)) {
                DrawPiece(p, pieces[k], allOpaque);
                continue;
            }
            DrawPiece(p, inner, true);
            SDL_FRect rest[4];
            int m = Subtract(pieces[k], p.occluder, rest);
            for (int e = 0; e < m; e++) DrawPiece(p, rest[e], false);
        }
    }

    void DrawImage(const Image& img, const Affine2& world, const SpriteTex* t) {
        SDL_Texture* tex = t ? t->texture : nullptr;
        SDL_Color col{ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(img.color.a)};
        SetModes(img, world, t, col.a == 255 && (!t || t->opaque));
        float left = -img.pivot.x * img.size.x, bottom = -img.pivot.y * img.size.y;
        float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
        auto vert = [&](float u, float v) {  // u, v in 0..1 over the element; v up
            Vec2 local{left + u * img.size.x, bottom + v * img.size.y};
            float tu = img.flipX ? 1 - u : u;
            return SDL_Vertex{ToWindow(world.Apply(local)), col, {tu, 1 - v}};
        };
        if (img.fillMethod == Image::FillMethod::Radial360 && fill < 1.0f) {
            // A fan from the centre, clockwise from the top.
            const int segments = 48;
            int used = std::max(1, static_cast<int>(std::ceil(segments * fill)));
            verts.clear();
            for (int i = 0; i < used; i++) {
                float a0 = fill * 6.2831853f * i / used, a1 = fill * 6.2831853f * (i + 1) / used;
                auto edge = [&](float a) {
                    float dx = std::sin(a), dy = std::cos(a);
                    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
                    return vert(0.5f + dx * k, 0.5f + dy * k);
                };
                verts.push_back(vert(0.5f, 0.5f));
                verts.push_back(edge(a0));
                verts.push_back(edge(a1));
            }
            SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
            return;
        }
        float u1 = img.fillMethod == Image::FillMethod::Horizontal ? fill : 1.0f;
        float v1 = img.fillMethod == Image::FillMethod::Vertical ? fill : 1.0f;
        SDL_Vertex q[4] = {vert(0, 0), vert(u1, 0), vert(u1, v1), vert(0, v1)};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, tex, q, 4, idx, 6);
    }

    // Fonts open from the file's bytes, read once: a new size in the middle of a match (a text
    // that grows) reads no file.
    TTF_Font* Font(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const std::string& file = bold ? boldFontFile : fontFile;
        std::vector<char>& bytes = bold ? boldFontBytes : fontBytes;
        if (bytes.empty() && !file.empty()) {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        TTF_Font* f = bytes.empty() ? nullptr : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, px);
        fonts[key] = f;
        return f;
    }

    static uint64_t TextKey(const std::string& text, int px, bool bold, int wrap) {
        uint64_t h = std::hash<std::string_view>{}(text);
        for (uint64_t v : {static_cast<uint64_t>(px), static_cast<uint64_t>(bold), static_cast<uint64_t>(wrap)})
            h = (h ^ v) * 0x100000001b3ull;
        return h;
    }

    struct TextTexture {
        SDL_Texture* texture;
        int w, h;
        uint64_t lastFrame;
        std::string text;  // what it shows, at what size and wrap (the key is their hash)
        int px, wrap;
        bool bold;
    };

    void DrawText(const Text& t, const Affine2& world) {
        if (t.text.empty() || t.color.a <= 0.001f) return;
        float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
        // Large sizes go in steps of four pixels (the quad makes up the rest), so a growing text
        // makes a quarter of the fonts and pictures.
        const float exact = std::clamp(t.fontSize * fit.scale * worldScale, 4.0f, 400.0f);
        int px = static_cast<int>(std::lround(exact));
        if (px > 32) px = static_cast<int>(std::lround(exact / 4)) * 4;
        const float sizeScale = exact / static_cast<float>(px);
        int wrap = std::max(1, static_cast<int>(t.size.x * fit.scale * worldScale / sizeScale));
        const uint64_t key = TextKey(t.text, px, t.bold, wrap);
        auto it = texts.find(key);
        if (it != texts.end() &&
            (it->second.px != px || it->second.wrap != wrap || it->second.bold != t.bold || it->second.text != t.text)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);  // another text with the same hash
            texts.erase(it);
            it = texts.end();
        }
        if (it == texts.end()) {
            TTF_Font* f = Font(px, t.bold);
            SDL_Texture* tex = nullptr;
            int w = 0, h = 0;
            if (f) {
                bool multi = t.text.find('\n') != std::string::npos;
                int tw = 0;
                TTF_SizeUTF8(f, t.text.c_str(), &tw, nullptr);
                SDL_Surface* s = (multi || tw > wrap) ? TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), {255, 255, 255, 255}, wrap)
                                                      : TTF_RenderUTF8_Blended(f, t.text.c_str(), {255, 255, 255, 255});
                if (s) {
                    tex = SDL_CreateTextureFromSurface(renderer, s);
                    w = s->w;
                    h = s->h;
                    SDL_FreeSurface(s);
                }
            }
            it = texts.emplace(key, TextTexture{tex, w, h, frame, t.text, px, wrap, t.bold}).first;
        }
        it->second.lastFrame = frame;
        if (!it->second.texture) return;
        // Size in canvas units of the laid-out text, placed inside the element's rectangle.
        float cw = it->second.w * sizeScale / (fit.scale * worldScale), ch = it->second.h * sizeScale / (fit.scale * worldScale);
        float left = -t.pivot.x * t.size.x, bottom = -t.pivot.y * t.size.y;
        float x0 = t.align == Text::Align::Left ? left
                   : t.align == Text::Align::Right ? left + t.size.x - cw
                                                   : left + (t.size.x - cw) * 0.5f;
        float y0 = bottom + (t.size.y - ch) * 0.5f;
        SDL_Color col{ToByte(t.color.r), ToByte(t.color.g), ToByte(t.color.b), ToByte(t.color.a)};
        auto vert = [&](float u, float v) {
            return SDL_Vertex{ToWindow(world.Apply({x0 + u * cw, y0 + v * ch})), col, {u, 1 - v}};
        };
        SDL_Vertex q[4] = {vert(0, 0), vert(1, 0), vert(1, 1), vert(0, 1)};
        // A text drawn one texel to one pixel and not turned is put on whole pixels: half a pixel
        // off, the smooth filter would blur every glyph across two.
        if (std::fabs(sizeScale - 1.0f) < 1e-3f && std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f) {
            const float dx = std::round(q[3].position.x) - q[3].position.x;
            const float dy = std::round(q[3].position.y) - q[3].position.y;
            for (SDL_Vertex& v : q) v.position.x += dx, v.position.y += dy;
        }
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, it->second.texture, q, 4, idx, 6);
    }

    // A window keeps the textures of what it has drawn lately: the frames of an animation that
    // has not played for a while are made again from the file when it plays next (within the
    // per-frame budget), so memory follows what is on the screen rather than all that ever was.
    void DropUnusedTextures() {
        size_t dropped = 0;
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastFrame > kKeepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
                dropped++;
            } else {
                ++it;
            }
        }
#ifdef __GLIBC__
        // Texture memory comes from the C heap on software GL: hand the freed pages back.
        if (dropped > 0) malloc_trim(0);
#endif
    }

    void DropOldTexts() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastFrame > 300) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas::Fit fit{1, {0, 0}};
    int outH = 960;
    uint64_t frame = 0;
    std::string fontFile, boldFontFile;
    int outW = 540;
    std::vector<uint8_t> tinted, halved;
    std::vector<Prepared> prepared;  // reused frame to frame
    std::vector<size_t> occluders;
    size_t coveredUpTo = 0;
    static constexpr double kUploadBudget = 0.008;  // seconds of texture making per window frame
    static constexpr uint64_t kKeepFrames = 600;    // frames a window keeps a texture it does not draw
    double uploadSeconds = 0;
    bool complete = true;
    bool pieces = false;  // draw pictures in pieces (see the constructor)
    std::map<std::tuple<const Sprite*, const Material*, uint8_t, uint8_t, uint8_t, bool>, SpriteTex> textures;
    std::unordered_map<uint64_t, TextTexture> texts;
    std::vector<char> fontBytes, boldFontBytes;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::vector<SDL_Vertex> verts;
};

}  // namespace

std::unique_ptr<Renderer> MakeSdlRenderer(SDL_Window* window, int width, int height) {
    auto r = std::make_unique<SdlRenderer>(window, width, height);
    if (!r->Ok()) return nullptr;
    return r;
}
