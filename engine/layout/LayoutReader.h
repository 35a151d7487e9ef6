#pragma once

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Builds node trees and timelines from layout documents (docs/layout-format.md). Documents are
// read once and cached by file name; every call builds a new tree or a new timeline.
class LayoutReader {
public:
    // The tree of `file`. A missing or unreadable file logs one warning and gives an empty node
    // (named after the file), so a screen without its layout still runs.
    static Node* createNode(const std::string& file);
    // The same, but null when the file cannot be loaded (tools that must report failure).
    static Node* tryCreateNode(const std::string& file, std::string* error = nullptr);
    // A new timeline of `file`; an empty one (duration 0) when the file cannot be loaded.
    static Timeline* createTimeline(const std::string& file);

    // The parsed document (null when it cannot be loaded; `error` says why).
    static std::shared_ptr<const LayoutDocument> loadDocument(const std::string& file, std::string* error = nullptr);
    // Builds a tree from an already parsed node description; `source` names it in warnings.
    static Node* buildNode(const LayoutNodeDesc& desc, const std::string& source);
    // The picture files `file` names, its nested layouts' and its timeline's included, each once
    // in the order first named, so a screen can load them before it is built. Sprite frames and
    // particle files are left out. Empty when the file cannot be loaded.
    static std::vector<std::string> pictureFiles(const std::string& file);
    // Forgets the cached documents (tests, tools).
    static void purgeCache();
};

} // namespace engine
