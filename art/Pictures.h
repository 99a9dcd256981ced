#pragma once
// Our pictures, drawn by code. Each writes PNGs (and kit masks) under OUT_DIR/Sprites/.
#include <string>

namespace Pictures {
bool DrawAll(const std::string& outDir);
}
