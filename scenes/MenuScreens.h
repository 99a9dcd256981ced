#pragma once
// The builders of the menu's selection, tournament and end screens (each under the menu root,
// hidden or shown as the menu controller decides).
class GameObject;
class ManagerScreenQcSelect;
class ManagerScreenTSelect;
class ManagerScreenTDetails;
class ManagerScreenChallengeEnd;
class ChallengeFriendPopup;
class EnterCodePopup;

ManagerScreenQcSelect* BuildQuickChallengeScreen(GameObject* root);
ManagerScreenTSelect* BuildTournamentSelectScreen(GameObject* root);
ManagerScreenTDetails* BuildTournamentStatusScreen(GameObject* root);
ManagerScreenChallengeEnd* BuildChallengeEndScreen(GameObject* root);
// The challenge-code pop-ups, each under the screen it belongs to.
ChallengeFriendPopup* BuildChallengeFriend(GameObject* endScreen);
EnterCodePopup* BuildEnterCode(GameObject* homeScreen);
