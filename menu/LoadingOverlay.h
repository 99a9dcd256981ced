#pragma once
// The menu's loading overlay: the match card (both sides and the task) with a spinning circle and
// a pulsing label, over the menu while the match loads. It hides itself until the menu shows it.
class GameObject;
class LoadingScreen;

LoadingScreen* BuildLoadingOverlay(GameObject* parent);
