#pragma once
// The builders of the menu's selection, tournament and end screens (each under the menu root,
// hidden or shown as the menu controller decides).
class GameObject;
class ManagerScreenQcSelect;
class ManagerScreenTSelect;
class ManagerScreenTDetails;
class ManagerScreenChallengeEnd;

ManagerScreenQcSelect* BuildQuickChallengeScreen(GameObject* root);
ManagerScreenTSelect* BuildTournamentSelectScreen(GameObject* root);
ManagerScreenTDetails* BuildTournamentStatusScreen(GameObject* root);
ManagerScreenChallengeEnd* BuildChallengeEndScreen(GameObject* root);
