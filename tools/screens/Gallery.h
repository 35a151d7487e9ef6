#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class GameConfigData;

// One picture of the gallery: a screen or popup in the state a player sees it.
struct Shot {
    const char* name;   // the picture's file name, without ".png"
    int frames;         // steps before the picture: long enough for the screen's animations to settle
    // Sets the fixed profile up for the shot; skipped when the gallery shows a given save.
    std::function<void()> prepare;
    std::function<engine::Scene*()> build;
};

// Every shot, in the order of the contact sheet (GalleryTable.cpp: one line per screen).
const std::vector<Shot>& galleryShots();

namespace gallery {

GameConfigData* profile();
// A seasoned player: currencies, a few levels, the tutorial behind them.
void seasoned();
// A player who has just come through the comic: tutorial step 0.
void newcomer();
// A seasoned player who has signed in today, so no sign-in popup opens by itself.
void signedInToday();
// The scene of a full screen's layer.
engine::Scene* alone(engine::Node* layer);
// A popup over the main menu's background and top bar, as the menu shows it.
engine::Scene* overMenu(engine::Node* popup);
// A banner over a battle's background.
engine::Scene* overBattle(engine::Node* banner);

} // namespace gallery
