#pragma once
// The match figures' frames: every animation of FigureCatalogue, posed and drawn.
#include <string>
#include <vector>

#include "art/FigureCatalogue.h"
#include "art/Figure.h"

namespace FigureArt {

// One animation to draw: its catalogue entry, the outfit and the pose of each frame.
struct Job {
    const FigureCatalogue::Animation* anim;
    Outfit outfit;
    Pose (*pose)(int index, int frame);  // index: the animation's place in its catalogue table
    int index;
};

std::vector<Job> AllJobs();
// Draws one frame of a job into a fresh picture of the animation's size.
Painter DrawFrame(const Job& job, int frame);
// Draws and saves every frame (and its kit mask) under outDir/; uses several threads.
bool DrawAll(const std::string& outDir);

}  // namespace FigureArt
