/*
 * Lights or greys a team icon by its selection flag, and gathers the icons of a subtree into a
 * list.
 */
#include "menu/LogoIconSelection.h"

#include "core/GameObject.h"
#include "ui/Widgets.h"

void LogoIconSelection::SetSelected(bool select) {
    selected = select;
    if (SelectionGlow) SelectionGlow->SetShown(select);
    if (LogoBtn) LogoBtn->color = select ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1};
}

namespace {
void Collect(GameObject* o, std::vector<LogoIconSelection*>& out) {
    // A child switched off by its own flag is passed over with everything beneath it; PARENT's own
    // flag is not looked at.
    for (auto& child : o->Children()) {
        if (!child->IsShownSelf()) continue;
        if (auto* icon = child->GetComponent<LogoIconSelection>()) out.push_back(icon);
        Collect(child.get(), out);
    }
}
}  // namespace

std::vector<LogoIconSelection*> CollectIcons(GameObject* parent) {
    std::vector<LogoIconSelection*> icons;
    if (parent) Collect(parent, icons);
    return icons;
}
