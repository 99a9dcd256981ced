#include "scenes/SceneParts.h"
void BuildGameScene(Scene&) {}
bool CheckMatchTeams(const std::string&, const std::string&) { return true; }
void AddDeveloperMatchEntry(GameObject&) {}
