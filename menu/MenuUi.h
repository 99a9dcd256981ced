#pragma once
// Small things every menu screen does: showing a team's logo, opening one of two tabs.
#include <initializer_list>

class GameObject;
class Image;

namespace MenuUi {
// Shows TEAM's logo on LOGO in its own colours; a team with no logo gets a badge in its kit colour.
void ShowLogo(Image* logo, int team);
// Shows every object of SHOW and hides every one of HIDE (null entries are skipped).
void Open(std::initializer_list<GameObject*> show, std::initializer_list<GameObject*> hide);
}  // namespace MenuUi
