#pragma once
// The builders of the menu screens (each under the menu root, hidden or shown as the menu
// controller decides) and of their challenge-code pop-ups. Each makes a screen's objects and
// its behaviour component and returns the component.
class GameObject;
class ManagerScreenHome;
class ManagerScreenQcSelect;
class ManagerScreenTSelect;
class ManagerScreenTDetails;
class ManagerScreenChallengeEnd;
class ManagerScreenStats;
class ChallengeFriendPopup;
class EnterCodePopup;

ManagerScreenHome* BuildHomeScreen(GameObject* root);
ManagerScreenQcSelect* BuildQuickChallengeScreen(GameObject* root);
ManagerScreenTSelect* BuildTournamentSelectScreen(GameObject* root);
ManagerScreenTDetails* BuildTournamentStatusScreen(GameObject* root);
ManagerScreenChallengeEnd* BuildChallengeEndScreen(GameObject* root);
ManagerScreenStats* BuildStatsScreen(GameObject* root);
// The challenge-code pop-ups, each under the screen it belongs to.
ChallengeFriendPopup* BuildChallengeFriend(GameObject* endScreen);
EnterCodePopup* BuildEnterCode(GameObject* homeScreen);
// The home screen's ENTER CODE button and the pop-up it opens.
EnterCodePopup* BuildEnterCodeEntry(GameObject* homeScreen);
