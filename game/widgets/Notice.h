#pragma once

#include <string>

namespace engine {
class Node;
}

// The short notices that say why a button did nothing ("体力不足", "钻石不足", how a fighter is
// unlocked): shown for a moment over the screen, then hidden. The state stays as it was; the
// notice only tells the player.
namespace notice {

constexpr float kSeconds = 1.5f;
constexpr int kTag = 0x7e1;   // the text notice's tag on the screen that shows it

// Shows `node` for kSeconds (from the start again when it is showing already). Null does nothing.
void flash(engine::Node* node);

// Shows `text` (UTF-8, as the player reads it: NG_TEXT of a notice text) on a plate near the bottom of the screen, as the
// child of `screen` tagged kTag (one notice per screen: a new one replaces the text and starts
// again). Answers the notice, or null when `screen` is null.
engine::Node* show(engine::Node* screen, const std::string& text);

// The text `screen`'s notice shows now, as UTF-8 ("" when none is showing). For tests and tools.
std::string shownText(engine::Node* screen);

} // namespace notice
