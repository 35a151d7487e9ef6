#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// Whether the texts of a shot fit: every label, and every picture of the English overlay (a text
// drawn into a picture), measured against its box, the nearest node around it whose rectangle
// holds the text's anchor (a button, a panel, a picture it is laid on), else the window.
namespace fit {

// A text or a drawn node of a shot, in window coordinates, named by its path from the scene
// (child indices), so the same node can be found in the shot in the other language.
struct Item {
    std::string path;
    std::string text;       // a label's text, an overlay picture's file, "" for any other node
    engine::Rect rect;
    std::string boxPath;    // texts only: the box's path ("" for the window)
    engine::Rect box;
    int order = 0;          // the place in the drawing order
    int boxOrder = -1;      // the box's (-1 for the window)
};

struct ShotTexts {
    std::vector<Item> texts;
    std::vector<Item> drawn;   // every visible sprite, image, button and label
};

// The names (below the asset root) of the pictures that have text drawn into them: those the
// English overlay under `assetRoot` holds (its lists, en/lists/*.txt).
std::vector<std::string> textPictures(const std::string& assetRoot);

// What the shot under `scene` shows, as the window of `windowSize` shows it; a picture whose file
// is one of `textPictures` (in either language) counts as a text.
ShotTexts measure(engine::Node* scene, const engine::Size& windowSize, const std::vector<std::string>& textPictures);

// The texts that reach out of their box by more than a pixel: one line each.
std::vector<std::string> overflows(const ShotTexts& shot);

// The English texts that run into a node they kept clear of in Chinese (the same path in both),
// leaving out what their box is drawn over (a tip's box covers what is under it).
std::vector<std::string> collisions(const ShotTexts& chinese, const ShotTexts& english);

} // namespace fit
