// The SDL2 renderer: sprites as textured quads (SDL_RenderGeometry), texts through SDL_ttf, team
// kits tinted once per sprite, material and colour.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
        if (!TTF_WasInit() && TTF_Init() != 0) Log::Warn(std::string("render: no fonts: ") + TTF_GetError());
        fontFile = Resources::FontFile("Fonts/DejaVuSans");
        boldFontFile = Resources::FontFile("Fonts/DejaVuSans-Bold");
        if (boldFontFile.empty()) boldFontFile = fontFile;
    }

    ~SdlRenderer() override {
        for (auto& [k, t] : textures) SDL_DestroyTexture(t);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool Ok() const { return renderer != nullptr; }

    void Draw(const DrawList& list) override {
        if (!renderer) return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::SetSize(w, h);
        fit = Canvas::FitIn(w, h);
        outH = h;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (auto& item : list.Items()) {
            if (auto* img = dynamic_cast<const Image*>(item.graphic)) DrawImage(*img, item.world);
            else if (auto* txt = dynamic_cast<const Text*>(item.graphic)) DrawText(*txt, item.world);
        }
        if (window) SDL_RenderPresent(renderer);
        frame++;
        if (frame % 600 == 0 && texts.size() > 400) DropOldTexts();
    }

    bool Screenshot(const std::string& file) override {
        if (!renderer) return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return false;
        bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                  IMG_SavePNG(shot, file.c_str()) == 0;
        if (!ok) Log::Warn("render: cannot write screenshot " + file + ": " + SDL_GetError());
        SDL_FreeSurface(shot);
        return ok;
    }

private:
    SDL_FPoint ToWindow(Vec2 canvas) const {
        float x = (canvas.x + Canvas::kWidth * 0.5f) * fit.scale + fit.offset.x;
        float y = (canvas.y + Canvas::kHeight * 0.5f) * fit.scale + fit.offset.y;
        return {x, static_cast<float>(outH) - y};
    }

    SDL_Texture* SpriteTexture(const Image& img) {
        const Sprite* s = img.sprite.get();
        const Material* m = img.material.get();
        bool tint = m && !s->kitMask.empty();
        Color kc = tint ? img.kitColor : Color{};
        auto key = std::make_tuple(s, tint ? m : nullptr, ToByte(kc.r), ToByte(kc.g), ToByte(kc.b));
        if (auto it = textures.find(key); it != textures.end()) return it->second;
        std::vector<uint8_t> px = s->rgba;
        if (tint) {
            for (size_t i = 0; i < s->kitMask.size(); i++) {
                float mask = s->kitMask[i] / 255.0f;
                if (mask <= 0) continue;
                uint8_t* p = &px[i * 4];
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
        }
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, s->width, s->height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, px.data(), s->width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        textures[key] = t;
        return t;
    }

    void DrawImage(const Image& img, const Affine2& world) {
        if (img.color.a <= 0.001f || img.fillAmount <= 0) return;
        SDL_Texture* tex = img.sprite ? SpriteTexture(img) : nullptr;
        SDL_Color col{ToByte(img.color.r), ToByte(img.color.g), ToByte(img.color.b), ToByte(img.color.a)};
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

    TTF_Font* Font(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const std::string& file = bold ? boldFontFile : fontFile;
        TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
        fonts[key] = f;
        return f;
    }

    struct TextTexture {
        SDL_Texture* texture;
        int w, h;
        uint64_t lastFrame;
    };

    void DrawText(const Text& t, const Affine2& world) {
        if (t.text.empty() || t.color.a <= 0.001f) return;
        float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
        int px = std::clamp(static_cast<int>(std::lround(t.fontSize * fit.scale * worldScale)), 4, 400);
        int wrap = std::max(1, static_cast<int>(t.size.x * fit.scale * worldScale));
        auto key = std::make_tuple(t.text, px, t.bold, wrap);
        auto it = texts.find(key);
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
            it = texts.emplace(key, TextTexture{tex, w, h, frame}).first;
        }
        it->second.lastFrame = frame;
        if (!it->second.texture) return;
        // Size in canvas units of the laid-out text, placed inside the element's rectangle.
        float cw = it->second.w / (fit.scale * worldScale), ch = it->second.h / (fit.scale * worldScale);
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
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, it->second.texture, q, 4, idx, 6);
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
    std::map<std::tuple<const Sprite*, const Material*, uint8_t, uint8_t, uint8_t>, SDL_Texture*> textures;
    std::map<std::tuple<std::string, int, bool, int>, TextTexture> texts;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::vector<SDL_Vertex> verts;
};

}  // namespace

std::unique_ptr<Renderer> MakeSdlRenderer(SDL_Window* window, int width, int height) {
    auto r = std::make_unique<SdlRenderer>(window, width, height);
    if (!r->Ok()) return nullptr;
    return r;
}
