#include "resources/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <list>
#include <map>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/Registry.h"

namespace fs = std::filesystem;

namespace {
// What the build knows of its pictures: size and kit mask, by resource path.
struct IndexEntry {
    int width, height;
    bool kit;
    int8_t round;  // -1 when the index does not say
    std::string sheet;        // the file of frames it sits in, if it is not a file of its own
    int sheetX = 0, sheetY = 0;  // where in that sheet
};

// A decoded sheet of frames. The frames of an animation come one at a time (each is decoded when
// it is first drawn), so the last sheets decoded are kept, up to a budget, for the frames after.
struct DecodedSheet {
    std::string file;
    int width = 0, height = 0, channels = 4;  // a kit mask keeps one channel
    std::vector<uint8_t> pixels;
};
constexpr size_t kSheetBudgetBytes = 32u << 20;

struct Cache {
    std::string root = "resources";
    bool indexRead = false;
    std::map<std::string, IndexEntry> index;
    std::string pictureExtension = ".png";  // of the indexed pictures' files
    uint64_t decodes = 0;
    std::list<DecodedSheet> sheets;  // the most recently used first
    std::map<std::string, std::shared_ptr<const Material>> materials;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::map<std::string, bool> reported;  // one log line per missing path
};
Cache& C() { return Registry::Get<Cache>(); }

bool SafeRelative(const std::string& path) {
    // Resource paths come from our own code and data, but never let one climb out of the folder.
    if (path.empty() || path[0] == '/') return false;
    for (auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Sprites/index.txt, written by the art build: "PATH WIDTH HEIGHT KIT ROUND" per picture. A line
// "format webp" (the web build's packing adds it) says the pictures' files are WebP, not PNG. The
// web build's packing also puts an animation's frames into one sheet (a smaller download): then
// "SHEET X Y" follows, the sheet's path (its kit masks in SHEET.kit) and the frame's corner in it.
const std::map<std::string, IndexEntry>& SpriteIndex() {
    auto& c = C();
    if (c.indexRead) return c.index;
    c.indexRead = true;
    std::ifstream in(fs::path(c.root) / "Sprites" / "index.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line == "format webp") {
            c.pictureExtension = ".webp";
            continue;
        }
        std::istringstream fields(line);
        std::string path;
        IndexEntry e{};
        int kit = 0, round = -1;
        if (fields >> path >> e.width >> e.height >> kit && e.width > 0 && e.height > 0) {  // ROUND may follow
            e.kit = kit != 0;
            e.round = fields >> round ? static_cast<int8_t>(round != 0) : -1;
            std::string sheet;
            int x = -1, y = -1;
            if (fields >> sheet >> x >> y) {
                if (x < 0 || y < 0 || !SafeRelative(sheet)) {
                    Log::Warn("resources: sprite index line '" + line + "' has a bad sheet place; picture skipped");
                    continue;
                }
                e.sheet = sheet, e.sheetX = x, e.sheetY = y;
            }
            c.index[path] = e;
        }
    }
    return c.index;
}

// The size from a PNG's header, without decoding it.
bool PngSize(const std::string& file, int& w, int& h) {
    unsigned char head[24];
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head && std::memcmp(head + 1, "PNG", 3) == 0 &&
              std::memcmp(head + 12, "IHDR", 4) == 0;
    std::fclose(f);
    if (!ok) return false;
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
}

void ReportMissing(const std::string& what, const std::string& path) {
    if (C().reported[what + path]) return;
    C().reported[what + path] = true;
    Log::Warn("resources: no " + what + " at '" + path + "'");
}

bool LoadPng(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgba) {
    C().decodes++;
    return Resources::DecodeRgba(file, w, h, rgba);
}

// Keeps the first of every four bytes: a kit mask's value.
void FirstChannel(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size() / 4; i++) rgba[i] = rgba[i * 4];
    rgba.resize(rgba.size() / 4);
}

// The pixels of a picture (CHANNELS 4) or a kit mask (1): the whole of FILE, or, for a frame in a
// sheet (x >= 0), its w x h rectangle at (x, y). False when the file cannot be read or the frame
// does not fit in it.
bool LoadPixels(const std::string& file, int x, int y, int w, int h, int channels, std::vector<uint8_t>& out) {
    if (x < 0) {
        int fw = 0, fh = 0;
        if (!LoadPng(file, fw, fh, out) || fw != w || fh != h) return false;
        if (channels == 1) FirstChannel(out);
        return true;
    }
    auto& sheets = C().sheets;
    auto it = std::find_if(sheets.begin(), sheets.end(), [&](const DecodedSheet& d) { return d.file == file; });
    if (it == sheets.end()) {
        DecodedSheet d;
        d.file = file;
        d.channels = channels;
        if (!LoadPng(file, d.width, d.height, d.pixels)) d.width = d.height = 0;  // fails fast from now on
        if (channels == 1) FirstChannel(d.pixels);
        sheets.push_front(std::move(d));
        size_t bytes = 0;
        for (auto k = sheets.begin(); k != sheets.end();) {
            bytes += k->pixels.size();
            k = bytes > kSheetBudgetBytes && k != sheets.begin() ? sheets.erase(k) : std::next(k);
        }
    } else if (it != sheets.begin()) {
        sheets.splice(sheets.begin(), sheets, it);
    }
    const DecodedSheet& d = sheets.front();
    if (w <= 0 || h <= 0 || d.channels != channels || x > d.width - w || y > d.height - h) return false;
    out.resize(static_cast<size_t>(w) * h * channels);
    for (int row = 0; row < h; row++)
        std::memcpy(&out[static_cast<size_t>(row) * w * channels],
                    &d.pixels[(static_cast<size_t>(y + row) * d.width + x) * channels], static_cast<size_t>(w) * channels);
    return true;
}

float WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4)) return 0;
    uint32_t byteRate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        if (!std::memcmp(id, "fmt ", 4) && size >= 16) {
            char fmt[16];
            in.read(fmt, 16);
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16, std::ios::cur);
        } else if (!std::memcmp(id, "data", 4)) {
            return byteRate ? static_cast<float>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
    C().root = dir;
    ClearCache();
}
const std::string& Resources::Root() { return C().root; }

bool Resources::DecodeRgba(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgba) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(raw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < h; y++)
        std::memcpy(&rgba[static_cast<size_t>(y) * w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

void Resources::ClearCache() {
    C().indexRead = false;
    C().index.clear();
    C().materials.clear();
    C().sprites.clear();
    C().sheets.clear();
    C().clips.clear();
}

std::string Resources::Find(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return "";
    std::error_code ec;
    for (auto& ext : extensions) {
        fs::path f = fs::path(C().root) / (path + ext);
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return "";
}

std::shared_ptr<const Material> Resources::LoadMaterial(const std::string& path) {
    auto& cache = C().materials;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Find(path, {".mat"});
    std::shared_ptr<const Material> result;
    if (file.empty()) {
        ReportMissing("material", path);
    } else {
        std::ifstream in(file);
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Warn("resources: material '" + path + "' is not valid JSON; ignored");
        } else {
            auto m = std::make_shared<Material>();
            m->path = path;
            m->shading = j.value("shading", m->shading);
            m->shadow = j.value("shadow", m->shadow);
            m->highlight = j.value("highlight", m->highlight);
            if (j.contains("trim") && j["trim"].is_string()) ParseHtmlColor(j["trim"].get<std::string>(), m->trim);
            result = m;
        }
    }
    cache[path] = result;
    return result;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(const std::string& path) {
    auto& cache = C().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> s;
    const auto& index = SpriteIndex();
    if (auto it = SafeRelative(path) ? index.find(path) : index.end(); it != index.end()) {
        s = std::make_shared<Sprite>();
        s->path = path;
        s->width = it->second.width;
        s->height = it->second.height;
        const std::string& ext = C().pictureExtension;
        const std::string& where = it->second.sheet.empty() ? path : it->second.sheet;
        s->file = (fs::path(C().root) / (where + ext)).string();
        if (it->second.kit) s->maskFile = (fs::path(C().root) / (where + ".kit" + ext)).string();
        if (!it->second.sheet.empty()) s->sheetX = it->second.sheetX, s->sheetY = it->second.sheetY;
        s->round = it->second.round;
    } else if (std::string file = Find(path, {".png"}); file.empty()) {
        ReportMissing("sprite", path);
    } else {
        s = std::make_shared<Sprite>();
        s->path = path;
        s->file = file;
        s->maskFile = Find(path + ".kit", {".png"});
        if (!PngSize(file, s->width, s->height)) {
            Log::Warn("resources: cannot read picture '" + file + "'");
            s.reset();
        }
    }
    cache[path] = s;
    return s;
}

bool Sprite::EnsurePixels() const {
    if (!rgba.empty()) return true;
    if (file.empty() || unreadable) return false;
    const int w = width, h = height;
    if (!LoadPixels(file, sheetX, sheetY, w, h, 4, rgba)) {
        Log::Warn("resources: cannot read picture '" + file + "'" +
                  (sheetX >= 0 ? " (a " + std::to_string(w) + " x " + std::to_string(h) + " frame at " +
                                     std::to_string(sheetX) + ", " + std::to_string(sheetY) + " in it)"
                               : std::string(": ") + IMG_GetError()));
        rgba.clear();
        unreadable = true;  // one line, then it stays empty
        return false;
    }
    opaque = true;
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    if (!maskFile.empty() && !LoadPixels(maskFile, sheetX, sheetY, w, h, 1, kitMask)) kitMask.clear();
    return true;
}

void Sprite::ReleasePixels() const {
    if (file.empty()) return;  // pixels set in memory cannot be brought back
    std::vector<uint8_t>().swap(rgba);
    std::vector<uint8_t>().swap(kitMask);
}

uint64_t Sprite::Decodes() { return C().decodes; }

bool Sprite::LooksRound(const uint8_t* rgba, int w, int h) {
    if (w < 8 || h < 8) return false;
    auto alpha = [&](float fx, float fy) {
        int x = std::clamp(static_cast<int>(fx * w), 0, w - 1), y = std::clamp(static_cast<int>(fy * h), 0, h - 1);
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    };
    // Clear on the diagonals just outside the inscribed ellipse, solid at the middles of the edges.
    const float d = 0.5f + 0.42f, e = 0.5f - 0.42f, in = 0.04f;
    return alpha(0.5f, 0.5f) > 0 && alpha(d, d) == 0 && alpha(e, e) == 0 && alpha(d, e) == 0 && alpha(e, d) == 0 &&
           alpha(0.5f, in) > 0 && alpha(0.5f, 1 - in) > 0 && alpha(in, 0.5f) > 0 && alpha(1 - in, 0.5f) > 0;
}

bool Sprite::Round() const {
    if (round >= 0) return round != 0;
    const bool had = !rgba.empty();
    if (!EnsurePixels() || rgba.size() != static_cast<size_t>(width) * height * 4) {
        round = 0;
        return false;
    }
    round = LooksRound(rgba.data(), width, height) ? 1 : 0;
    if (!had) ReleasePixels();
    return round != 0;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    auto& cache = C().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Find(path, {".wav", ".ogg"});
    std::shared_ptr<AudioClip> clip;
    if (file.empty()) {
        ReportMissing("sound", path);
    } else {
        clip = std::make_shared<AudioClip>();
        clip->path = path;
        clip->file = file;
        clip->lengthSeconds = WavSeconds(file);
        if (clip->lengthSeconds <= 0) clip->lengthSeconds = 1.0f;
    }
    cache[path] = clip;
    return clip;
}

std::string Resources::FontFile(const std::string& path) {
    std::string f = Find(path, {".ttf"});
    if (f.empty()) ReportMissing("font", path);
    return f;
}
