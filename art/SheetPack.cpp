// sheetpack RES_DIR FOLDER_PREFIX: puts the frames of every animation folder under FOLDER_PREFIX
// (for example Sprites/Players) into one picture, stacked top to bottom, with their kit masks in a
// second one: FOLDER/sheet.png and FOLDER/sheet.kit.png. The frames' files are removed and their
// lines in Sprites/index.txt gain "SHEET X Y" (the sheet's path and the frame's corner in it).
// The web build runs it on its copy of the pictures: neighbouring frames are nearly alike, and a
// lossless coder that sees them together stores about a third less than one that sees them apart.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "resources/Resources.h"

namespace {
namespace fs = std::filesystem;

constexpr int kMaxSheetSide = 16383;  // the largest side a WebP picture can have

struct Frame {
    std::string line;  // the index line as it was
    std::string path;  // resource path, no extension
    int width = 0, height = 0;
    bool kit = false;
    int y = 0;         // its row in the sheet
};

bool Load(const fs::path& file, int w, int h, std::vector<uint8_t>& rgba) {
    int fw = 0, fh = 0;
    return Resources::DecodeRgba(file.string(), fw, fh, rgba) && fw == w && fh == h;
}

bool Save(const fs::path& file, int w, int h, std::vector<uint8_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

// Frames in the order they play: by the number that names them, the others after by name.
bool PlayOrder(const Frame& a, const Frame& b) {
    auto number = [](const Frame& f) {
        const std::string name = fs::path(f.path).filename().string();
        return !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit) && name.size() < 9 ? std::stol(name) : -1L;
    };
    long na = number(a), nb = number(b);
    if ((na < 0) != (nb < 0)) return na >= 0;
    return na != nb ? na < nb : a.path < b.path;
}

// Stacks the frames of one folder (pictures, or their kit masks) and writes the sheet.
bool Stack(const fs::path& root, const std::vector<Frame>& frames, int width, int height, const std::string& suffix,
           const fs::path& out) {
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 0), px;
    for (auto& f : frames) {
        if (!Load(root / (f.path + suffix + ".png"), f.width, f.height, px)) {
            std::fprintf(stderr, "sheetpack: cannot read %s%s.png\n", f.path.c_str(), suffix.c_str());
            return false;
        }
        for (int y = 0; y < f.height; y++)
            std::memcpy(&sheet[(static_cast<size_t>(f.y + y) * width) * 4], &px[static_cast<size_t>(y) * f.width * 4],
                        static_cast<size_t>(f.width) * 4);
    }
    return Save(out, width, height, sheet);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheetpack RES_DIR FOLDER_PREFIX\n");
        return 2;
    }
    const fs::path root(argv[1]);
    const std::string prefix = std::string(argv[2]) + "/";
    const fs::path indexFile = root / "Sprites" / "index.txt";
    std::ifstream in(indexFile);
    if (!in) {
        std::fprintf(stderr, "sheetpack: no %s\n", indexFile.string().c_str());
        return 1;
    }
    std::vector<std::string> lines;
    std::map<std::string, std::vector<Frame>> folders;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        std::istringstream fields(line);
        Frame f;
        int kit = 0;
        std::string round, extra;
        if (!(fields >> f.path >> f.width >> f.height >> kit >> round) || fields >> extra) continue;
        if (f.path.rfind(prefix, 0) != 0 || f.width <= 0 || f.height <= 0) continue;
        f.line = line;
        f.kit = kit != 0;
        folders[fs::path(f.path).parent_path().generic_string()].push_back(f);
    }
    in.close();

    std::map<std::string, std::string> replaced;  // old index line -> new one
    int sheets = 0;
    for (auto& [folder, frames] : folders) {
        if (frames.size() < 2) continue;
        std::sort(frames.begin(), frames.end(), PlayOrder);
        int width = 0, height = 0;
        for (auto& f : frames) f.y = height, height += f.height, width = std::max(width, f.width);
        const bool kit = frames.front().kit;
        if (height > kMaxSheetSide ||
            std::any_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.kit != kit; })) {
            std::fprintf(stderr, "sheetpack: %s stays as separate frames\n", folder.c_str());
            continue;
        }
        const std::string sheet = folder + "/sheet";
        if (!Stack(root, frames, width, height, "", root / (sheet + ".png")) ||
            (kit && !Stack(root, frames, width, height, ".kit", root / (sheet + ".kit.png")))) {
            std::fprintf(stderr, "sheetpack: cannot write %s\n", sheet.c_str());
            return 1;
        }
        for (auto& f : frames) {
            replaced[f.line] = f.line + " " + sheet + " 0 " + std::to_string(f.y);
            std::error_code ec;
            fs::remove(root / (f.path + ".png"), ec);
            if (kit) fs::remove(root / (f.path + ".kit.png"), ec);
        }
        sheets++;
    }

    std::ofstream out(indexFile, std::ios::trunc);
    for (auto& l : lines) out << (replaced.count(l) ? replaced[l] : l) << "\n";
    if (!out) {
        std::fprintf(stderr, "sheetpack: cannot write %s\n", indexFile.string().c_str());
        return 1;
    }
    std::printf("sheetpack: %d sheets, %zu frames\n", sheets, replaced.size());
    return 0;
}
