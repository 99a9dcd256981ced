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
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> kitMask;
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

    // The file for PATH with one of the extensions, or "" if there is none.
    static std::string Find(const std::string& path, const std::vector<std::string>& extensions);
    static void ClearCache();
};
