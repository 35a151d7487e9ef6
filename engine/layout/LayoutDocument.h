#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/layout/TimelineData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class LayoutNodeType {
    Node, Sprite, Button, Image, BMFontLabel, CharMapLabel, LoadingBar, ScrollView, Panel, Particle, Layout
};

enum class LayoutAlign { Left, Center, Right };
enum class LayoutScrollDirection { Vertical, Horizontal, Both };

// One node of a layout document as written (docs/layout-format.md). Common fields are optional so
// a nested layout's fields can override only what they state.
struct LayoutNodeDesc {
    LayoutNodeType type = LayoutNodeType::Node;

    std::optional<std::string> name;
    std::optional<int> tag;
    std::optional<Vec2> position, anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<Vec2> skew;
    std::optional<int> zOrder;
    std::optional<bool> visible;
    std::optional<std::uint8_t> opacity;
    std::optional<Color3B> color;
    std::optional<bool> flipX, flipY;

    // Pictures and files.
    std::string picture, frame, normal, pressed, disabled, font, file, background;
    std::string text;
    bool additive = false;

    // Widgets.
    std::optional<bool> touchEnabled;
    bool pressedZoom = false;
    float zoomScale = 0.1f;
    bool enabled = true, bright = true;
    LayoutAlign align = LayoutAlign::Left;
    Size cellSize;
    char32_t startChar = '0';
    float percent = 100.0f;
    bool growFromRight = false;
    std::optional<Size> innerSize;
    LayoutScrollDirection direction = LayoutScrollDirection::Vertical;
    bool scrollBar = true, bounce = false;
    std::optional<bool> clip;
    std::optional<Color3B> backgroundColor;
    std::uint8_t backgroundOpacity = 255;
    bool autoRemove = false;

    std::vector<LayoutNodeDesc> children;
};

struct LayoutFrameRange {
    std::string name;
    int start = 0, end = 0;
};

struct LayoutDocument {
    int version = 1;
    LayoutNodeDesc root;
    TimelineData timeline;
    // Named frame ranges of the timeline ("idle": 0 … 10), in file order.
    std::vector<LayoutFrameRange> frameRanges;

    const LayoutFrameRange* findFrameRange(const std::string& name) const;

    // Parses the JSON text. `source` names the file in warnings. Field problems are logged and fall
    // back to defaults; false (with `error`) only when the text is no layout document at all.
    static bool parse(const std::string& json, const std::string& source, LayoutDocument& out,
                      std::string& error);
};

} // namespace engine
