/*
 * Walks the node tree of a shot to find texts that leave their box, and English texts that run
 * into nodes they kept clear of in Chinese. measure() starts a Walker at the scene; it goes down
 * the tree in z order, numbers the nodes it visits and keeps a stack of ancestors from which a
 * text's box is picked. The resulting ShotTexts is plain data, read afterwards by overflows() for
 * one shot and by collisions() for two. Nodes of two shots are matched by path alone, so both
 * trees must add their children in the same order.
 */
#include "tools/screens/FitCheck.h"

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace fit {

namespace {

using engine::Rect;

// More than this many pixels out counts; antialiased edges and rounding do not.
constexpr float kSlack = 1.0f;

// The content size is unscaled and counts from the node's own (0, 0), whatever its anchor; the
// transform brings in the scale and position of the node and its ancestors.
Rect worldRect(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

bool hasArea(const Rect& r) { return r.size.width > 0.5f && r.size.height > 0.5f; }

// The picture file a node draws, "" when it draws none.
std::string pictureOf(const engine::Node& node)
{
    const engine::Texture* texture = nullptr;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) texture = sprite->getTexture();
    else if (auto* image = dynamic_cast<const engine::ui::ImageView*>(&node)) texture = image->getTexture();
    else if (auto* button = dynamic_cast<const engine::ui::Button*>(&node)) texture = button->getNormalTexture();
    return texture ? texture->getPath() : std::string();
}

// Matches whole path parts: the character before `end` must be a slash, so "ui/ok.png" fits
// "res/ui/ok.png" but not "res/gui/ok.png". A string equal to `end` has no such slash and does not
// match.
bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0 && s[s.size() - end.size() - 1] == '/';
}

struct Walker {
    engine::Size window;
    const std::vector<std::string>* textPictures = nullptr;
    ShotTexts out;

    // The picture's name below the asset root when it shows a text, "" otherwise.
    std::string textPicture(const std::string& file) const
    {
        if (file.empty()) return "";
        for (const std::string& name : *textPictures)
            if (endsWith(file, name)) return file.find("/en/" + name) != std::string::npos ? "en/" + name : name;
        return "";
    }
    // The ancestors (nearest last) that can be a text's box, with their paths.
    std::vector<std::pair<const engine::Node*, std::string>> around;
    std::map<const engine::Node*, int> orderOf;
    int next = 0;

    void boxFor(Item& item, const engine::Node& node)
    {
        const engine::Vec2 anchor = node.convertToWorldSpaceAR({0, 0});
        for (auto it = around.rbegin(); it != around.rend(); ++it) {
            const Rect r = worldRect(*it->first);
            if (hasArea(r) && r.containsPoint(anchor)) {
                item.box = r;
                item.boxPath = it->second;
                // The order is already known, because visit() numbers a node before it goes down
                // to the children.
                item.boxOrder = orderOf[it->first];
                return;
            }
        }
        // The path and order keep their defaults, "" and -1; collisions() relies on -1 being below
        // every real order.
        item.box = Rect(0, 0, window.width, window.height);
    }

    void visit(const engine::Node& node, const std::string& path)
    {
        // Ends the walk of the whole subtree, so nothing below a hidden node is measured or can
        // serve as a box.
        if (!node.isVisible() || node.getDisplayedOpacity() == 0) return;
        const Rect rect = worldRect(node);
        const int order = orderOf[&node] = next++;
        std::string text;
        const auto* label = dynamic_cast<const engine::LabelBMFont*>(&node);
        if (label) text = label->getString();
        const std::string picture = pictureOf(node);
        if (const std::string name = textPicture(picture); !name.empty()) text = name;
        const bool drawn = label || !picture.empty();
        if (drawn && hasArea(rect)) out.drawn.push_back({path, text, rect, "", {}, order});
        if (!text.empty() && hasArea(rect)) {
            Item item{path, text, rect, "", {}, order};
            // Runs before this node joins `around`, so a picture that shows a text is not taken as
            // its own box.
            boxFor(item, node);
            out.texts.push_back(item);
        }
        // A label widget is the size of its label: never the box of its own text.
        const bool box = !dynamic_cast<const engine::ui::TextBMFont*>(&node) && !label;
        // The one early return is above this push, so the pop below always matches it and `around`
        // holds ancestors only.
        if (box) around.emplace_back(&node, path);
        // In drawing order (by z, equal z as they came); the path keeps the child's index.
        const auto& children = node.getChildren();
        std::vector<std::size_t> drawing(children.size());
        for (std::size_t i = 0; i < drawing.size(); ++i) drawing[i] = i;
        // Children with z 1, 0, 0 are visited as 1, 2, 0, while their paths still end in /1, /2
        // and /0. A change of z between two shots therefore does not break the match by path.
        std::stable_sort(drawing.begin(), drawing.end(), [&children](std::size_t a, std::size_t b) {
            return children[a]->getLocalZOrder() < children[b]->getLocalZOrder();
        });
        for (std::size_t i : drawing) visit(*children[i], path + "/" + std::to_string(i));
        if (box) around.pop_back();
    }
};

std::string describe(const Rect& r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.0fx%.0f at (%.0f, %.0f)", r.size.width, r.size.height, r.origin.x,
                  r.origin.y);
    return buffer;
}

// How far `inner` reaches out of `outer`, the largest of the four sides.
float reachOut(const Rect& inner, const Rect& outer)
{
    // An inner span of 10 to 110 in an outer one of 0 to 100 gives 10. The closing 0 is the answer
    // when all four sides are inside.
    return std::max({outer.getMinX() - inner.getMinX(), inner.getMaxX() - outer.getMaxX(),
                     outer.getMinY() - inner.getMinY(), inner.getMaxY() - outer.getMaxY(), 0.0f});
}

// Width and height of the overlap of two rectangles (0 when apart).
float overlap(const Rect& a, const Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    // The smaller side counts: a shared area 5 wide and 20 high gives 5. With a gap on either axis
    // the result is negative, so callers compare with > 0 or kSlack.
    return std::min(w, h);
}

bool holds(const Rect& outer, const Rect& inner)
{
    return reachOut(inner, outer) <= kSlack;
}

// Whether something drawn over `under` and beneath `text` holds the whole text: a tip's box over
// the screen, which the text is written on.
bool covered(const Item& under, const Item& text, const std::vector<Item>& drawn)
{
    for (const Item& b : drawn)
        if (b.order > under.order && b.order < text.order && holds(b.rect, text.rect) && overlap(b.rect, under.rect) > 0)
            return true;
    return false;
}

// True for the same node, an ancestor or a descendant. The slash test keeps "/1" from passing as
// the parent of "/10"; the scene's empty path is the parent of all others.
bool related(const std::string& a, const std::string& b)
{
    auto under = [](const std::string& child, const std::string& parent) {
        return child.size() > parent.size() && child.compare(0, parent.size(), parent) == 0 && child[parent.size()] == '/';
    };
    return a == b || under(a, b) || under(b, a);
}

std::string shown(const std::string& text)
{
    std::string s = text;
    std::replace(s.begin(), s.end(), '\n', ' ');
    return "\"" + s + "\"";
}

} // namespace

std::vector<std::string> textPictures(const std::string& assetRoot)
{
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives an empty list, so no picture then
    // counts as a text.
    for (const auto& entry : std::filesystem::directory_iterator(assetRoot + "/en/lists", error)) {
        std::ifstream list(entry.path());
        for (std::string line; std::getline(list, line);)
            if (line.compare(0, 3, "en/") == 0) names.push_back(line.substr(3));
    }
    return names;
}

ShotTexts measure(engine::Node* scene, const engine::Size& windowSize, const std::vector<std::string>& textPictures)
{
    Walker walker;
    walker.window = windowSize;
    walker.textPictures = &textPictures;
    if (scene) walker.visit(*scene, "");
    return walker.out;
}

std::vector<std::string> overflows(const ShotTexts& shot)
{
    std::vector<std::string> lines;
    for (const Item& t : shot.texts) {
        const float out = reachOut(t.rect, t.box);
        if (out <= kSlack) continue;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f px", out);
        // The scene's own path is empty too, so a text boxed by the scene is also reported against
        // the window.
        lines.push_back(shown(t.text) + " (" + describe(t.rect) + ") reaches " + buffer + " out of its box " +
                        (t.boxPath.empty() ? "the window" : t.boxPath) + " (" + describe(t.box) + ")");
    }
    return lines;
}

std::vector<std::string> collisions(const ShotTexts& chinese, const ShotTexts& english)
{
    std::map<std::string, Rect> before;
    for (const Item& d : chinese.drawn) before[d.path] = d.rect;
    std::vector<std::string> lines;
    for (const Item& t : english.texts) {
        auto was = before.find(t.path);
        if (was == before.end()) continue;
        for (const Item& d : english.drawn) {
            if (related(t.path, d.path)) continue;
            if (t.boxOrder > d.order && overlap(t.box, d.rect) > 0) continue;   // under the text's box
            // Asked both ways, since either the text or the other node may lie on a panel that
            // hides the other.
            if (covered(d, t, english.drawn) || covered(t, d, english.drawn)) continue;
            auto other = before.find(d.path);
            // Nodes that already overlapped in Chinese are taken as laid out that way. If the
            // Chinese text ended at 60 beside an icon starting at 70, and the English one ends at
            // 85, the 15 pixels are reported, given as much shared height.
            if (other == before.end() || overlap(was->second, other->second) > 0) continue;
            if (overlap(t.rect, d.rect) <= kSlack) continue;
            lines.push_back(shown(t.text) + " (" + describe(t.rect) + ") runs into " +
                            (d.text.empty() ? d.path : shown(d.text)) + " (" + describe(d.rect) + ")");
        }
    }
    return lines;
}

} // namespace fit
