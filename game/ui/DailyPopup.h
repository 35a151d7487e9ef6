#pragma once

#include "game/data/FighterData.h"

#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class TextBMFont;
}
} // namespace engine
struct Daily;

// Small pieces the daily and reward popups share: how they scale in, swallow touches, read the
// calendar and refresh the screens beneath them.
namespace dailypopup {

// Adds the popup's layout `file` at the origin, over what the popup draws itself (z-order 98).
// Answers its root, never null: an empty node when the file is missing.
engine::Node* mountLayout(engine::Node* popup, const std::string& file);
// The opener's scale-in: to 1.25 over 0.1 s, then back to 1.0 over 0.1 s.
void popIn(engine::Node* popup);
// Registers a listener on `popup` that claims every touch, so nothing beneath reacts.
void swallowTouches(engine::Node* popup);
// Whether the record's month and day are today's (the year is not compared).
bool isToday(const Daily& record);
// Sets a label to a text as the player reads it (skipped when the label is missing).
void setText(engine::ui::TextBMFont* label, const std::string& text);
// Sets a label to a number.
void setNumber(engine::ui::TextBMFont* label, int value, const char* format = "%d");
// The top bar beside `popup` (its parent's child with the top bar's tag), refreshed if there.
void refreshTopBar(engine::Node* popup);
// The main menu of the scene `node` is in, refreshed if there (top bar, red dots, fighter page).
void refreshMenu(engine::Node* node);
// The main menu's top bar, refreshed if `node` is in the menu's scene.
void refreshMenuTopBar(engine::Node* node);
// Tells the player a fighter was unlocked: its portrait and name over `popup` for a few seconds.
void showFighterUnlocks(engine::Node* popup, const std::vector<EFighter_Type>& fighters);

} // namespace dailypopup
