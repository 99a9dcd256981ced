/*
 * Delegates gathering to CollectShownGraphics, passing both member vectors so they outlive each
 * call.
 */
#include "render/Renderer.h"
#include "ui/Widgets.h"

void DrawList::Collect() { CollectShownGraphics(items, scratch); }
