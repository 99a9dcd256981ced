#pragma once
// A selectable team icon: the team's logo, drawn in its own colours with a glow behind it when
// selected and greyed out otherwise. Used by the quick-challenge and the tournament panels.
#include <vector>

#include "core/Component.h"
#include "game/TeamData.h"

class GameObject;
class Image;

class LogoIconSelection : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* SelectionGlow = nullptr;
    Image* LogoBtn = nullptr;
    TeamData::_TEAM_IDS ThisTeam = TeamData::KKR;

    bool isSelected() const { return selected; }
    void SetSelected(bool select);

private:
    bool selected = false;
};

// The active icons under PARENT, in hierarchy order (a whole subtree, depth first).
std::vector<LogoIconSelection*> CollectIcons(GameObject* parent);
