#pragma once
// Resources::Load* finds a file under the resources folder by path plus a known extension. A
// missing or unreadable file gives an empty result and one log line, never a crash. Loaded
// resources are cached by path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"

// How a figure's kit is shaded: the frame's kit mask picks the pixels, the colour tints them and
// these numbers keep the folds and the light of the drawing.
struct Material {
    std::string path;
    std::string shading = "kit";  // "kit" tints the masked pixels; "flat" paints them one colour
    float shadow = 0.35f;          // how much of the drawing's darkness survives the tint
    float highlight = 0.15f;       // how much of its light survives
    Color trim = {1, 1, 1, 1};     // colour of the kit's trim lines
};

// A picture: RGBA pixels, and optionally a kit mask of the same size (255 where the kit shows).
// Loading a sprite reads only its size (from the sprite index the build writes, or the file's
// header); the pixels are decoded when something first needs them (the renderer, to upload a
// texture) and may be freed again once they are on the GPU, so headless runs never decode a
// picture unless a screenshot asks for it.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    mutable std::vector<uint8_t> rgba;
    mutable std::vector<uint8_t> kitMask;
    std::string file{};      // where the pixels are (empty: they are set in memory)
    std::string maskFile{};  // where the kit mask is, if the picture has one
    int sheetX = -1, sheetY = -1;  // the picture's corner when the files are sheets of frames
    // Decodes the pixels if they are not in memory; false if there are none to be had.
    bool EnsurePixels() const;
    // Frees the CPU copy (after an upload); EnsurePixels brings it back.
    void ReleasePixels() const;
    bool HasKitMask() const { return !maskFile.empty() || !kitMask.empty(); }
    // True if the picture is a disc (or an ellipse) in its rectangle: its corners are clear and its
    // edges' middles are not. Round buttons take touches only inside the disc. Known from the
    // sprite index, or worked out from the pixels the first time it is asked.
    bool Round() const;
    // The same test on RGBA pixels.
    static bool LooksRound(const uint8_t* rgba, int width, int height);
    // True if every pixel is fully opaque (known once the pixels have been decoded).
    bool Opaque() const { return opaque; }
    // How many picture files were decoded since the registry was reset (benchmarks watch it).
    static uint64_t Decodes();

    // (Public so that a sprite stays an aggregate; set by EnsurePixels.)
    mutable bool opaque = false;
    mutable bool unreadable = false;
    mutable int8_t round = -1;  // -1: not known yet
};

// A sound clip's samples, decoded by the audio backend when it first plays.
struct AudioClip {
    std::string path;
    std::string file;       // the file on disk
    float lengthSeconds = 0;
    std::shared_ptr<void> backendData;  // the mixer's decoded chunk, if any
};

class Resources {
public:
    // The folder that holds resources/ contents (the default is next to the executable).
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    static std::shared_ptr<const Material> LoadMaterial(const std::string& path);  // .mat
    static std::shared_ptr<const Sprite> LoadSprite(const std::string& path);      // .png
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);           // .wav, .ogg
    // Full path of the font file, or "" if missing.
    static std::string FontFile(const std::string& path);                           // .ttf

    // Decodes a picture file (PNG, or WebP where the library has it) into rows of R,G,B,A bytes;
    // false if it cannot be read. The build's picture tools use it too.
    static bool DecodeRgba(const std::string& file, int& w, int& h, std::vector<uint8_t>& rgba);
    // The file for PATH with one of the extensions, or "" if there is none.
    static std::string Find(const std::string& path, const std::vector<std::string>& extensions);
    static void ClearCache();
};
