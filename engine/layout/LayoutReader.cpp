/*
 * Turns layout files into node trees, picture lists and timelines. Each route that starts from a
 * file name goes through loadDocument, which parses the file once and keeps the outcome, good or
 * bad, in one shared cache until purgeCache. A Builder then walks the parsed descriptions depth
 * first: it makes a node for the type, lays the common fields over it, then attaches the children.
 * A node that names another layout file sends the walk into that file's root. The cache has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Counts the files open at once, the outermost included: with 16 on the stack, a further nested
// layout is refused. Building and picture collecting share the limit, so both stop at the same
// depth.
constexpr std::size_t kMaxNesting = 16;

// A null document marks a load that failed, with the reason in error.
struct CacheEntry {
    std::shared_ptr<const LayoutDocument> document;
    std::string error;
};

// The map is a function-local static, so it is constructed on first use and does not depend on the
// initialisation order of other files.
std::unordered_map<std::string, CacheEntry>& cache()
{
    static std::unordered_map<std::string, CacheEntry> documents;
    return documents;
}

class Builder {
public:
    // The source stays on the stack only while its own tree is built. One file may therefore
    // appear twice side by side, but not inside itself.
    Node* build(const LayoutNodeDesc& desc, const std::string& source)
    {
        _includes.push_back(source);
        Node* node = buildNode(desc, source);
        _includes.pop_back();
        return node;
    }

private:
    // For a nested layout, createForType returns that file's finished root, with its own fields
    // and children already in place. The fields stated here then override it, and the children
    // listed here are added after its own.
    Node* buildNode(const LayoutNodeDesc& desc, const std::string& source)
    {
        Node* node = createForType(desc, source);
        applyCommon(desc, node);
        for (const LayoutNodeDesc& childDesc : desc.children) {
            Node* child = buildNode(childDesc, source);
            // Without a zOrder here the child keeps the one it already has. A nested file whose
            // root states 5 stays at 5 instead of dropping to 0.
            int z = childDesc.zOrder.value_or(child->getLocalZOrder());
            // Tests the real object, not desc.type, so a nested layout whose root is a scroll view
            // is caught too. The call goes through the ScrollView type to pick the addChild
            // declared there.
            if (auto* scroll = dynamic_cast<ui::ScrollView*>(node)) scroll->addChild(child, z);
            else node->addChild(child, z);
        }
        return node;
    }

    // Failures give an empty node, not null, because buildNode passes the result straight to
    // applyCommon, which dereferences it.
    Node* nested(const LayoutNodeDesc& desc, const std::string& source)
    {
        const std::string& file = desc.file;
        if (file.empty()) {
            NG_LOG_WARN("layout %s: nested layout without a file; empty node used", source.c_str());
            return Node::create();
        }
        // If a includes b and b includes a, the stack holds a and b when a comes up again, so it
        // is refused. Names are compared as written; two spellings of one path count as different
        // files, and the depth limit ends such a loop.
        if (std::find(_includes.begin(), _includes.end(), file) != _includes.end() ||
            _includes.size() >= kMaxNesting) {
            NG_LOG_WARN("layout %s: nested layout %s includes itself (or nests too deep); empty node used",
                        source.c_str(), file.c_str());
            return Node::create();
        }
        std::string error;
        auto document = LayoutReader::loadDocument(file, &error);
        if (!document) return Node::create();   // loadDocument has warned
        // Goes through build, not buildNode, so the nested file joins the stack and warnings below
        // it carry its name.
        return build(document->root, file);
    }

    Node* createForType(const LayoutNodeDesc& d, const std::string& source)
    {
        switch (d.type) {
        case LayoutNodeType::Node: {
            Node* node = Node::create();
            if (d.size) node->setContentSize(*d.size);
            return node;
        }
        case LayoutNodeType::Sprite: {
            Sprite* sprite = nullptr;
            // A stated frame takes precedence over the picture: if the frame is missing, the
            // sprite stays empty and the picture is not tried.
            if (!d.frame.empty() && SpriteFrameCache::getInstance().hasSpriteFrame(d.frame))
                sprite = Sprite::createWithSpriteFrameName(d.frame);
            else if (!d.frame.empty())
                NG_LOG_WARN("layout %s: no sprite frame \"%s\"", source.c_str(), d.frame.c_str());
            else if (!d.picture.empty())
                sprite = Sprite::create(d.picture);
            if (!sprite) sprite = Sprite::create();
            if (d.additive) sprite->setBlendMode(BlendMode::Additive);
            if (d.flipX) sprite->setFlippedX(*d.flipX);
            if (d.flipY) sprite->setFlippedY(*d.flipY);
            return sprite;
        }
        case LayoutNodeType::Image: {
            auto* image = ui::ImageView::create(d.picture);
            if (d.size) image->setContentSize(*d.size);
            if (d.flipX) image->setFlippedX(*d.flipX);
            if (d.flipY) image->setFlippedY(*d.flipY);
            if (d.additive) image->setBlendMode(BlendMode::Additive);
            // Images, labels and panels ignore touches unless the layout asks for them; buttons
            // and scroll views take them unless told not to.
            image->setTouchEnabled(d.touchEnabled.value_or(false));
            return image;
        }
        case LayoutNodeType::Button: {
            auto* button = ui::Button::create(d.normal, d.pressed, d.disabled);
            if (d.size) button->setContentSize(*d.size);
            button->setPressedActionEnabled(d.pressedZoom);
            button->setZoomScale(d.zoomScale);
            button->setEnabled(d.enabled);
            button->setBright(d.bright);
            button->setTouchEnabled(d.touchEnabled.value_or(true));
            if (d.flipX) button->setFlippedX(*d.flipX);
            if (d.flipY) button->setFlippedY(*d.flipY);
            return button;
        }
        case LayoutNodeType::BMFontLabel: {
            auto* text = ui::TextBMFont::create(d.text, d.font);
            text->setAlignment(d.align == LayoutAlign::Center  ? TextAlignment::Center
                               : d.align == LayoutAlign::Right ? TextAlignment::Right
                                                               : TextAlignment::Left);
            text->setTouchEnabled(d.touchEnabled.value_or(false));
            return text;
        }
        case LayoutNodeType::CharMapLabel: {
            // The cell size is cut to whole numbers, so a width of 15.9 becomes 15.
            auto* text = ui::TextAtlas::create(d.text, d.picture, int(d.cellSize.width), int(d.cellSize.height),
                                               d.startChar);
            text->setTouchEnabled(d.touchEnabled.value_or(false));
            return text;
        }
        case LayoutNodeType::LoadingBar: {
            auto* bar = ui::LoadingBar::create(d.picture, d.percent);
            if (d.size) bar->setContentSize(*d.size);
            bar->setDirection(d.growFromRight ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT);
            return bar;
        }
        case LayoutNodeType::ScrollView: {
            auto* scroll = ui::ScrollView::create();
            Size view = d.size.value_or(Size());
            scroll->setContentSize(view);
            // Without an innerSize the inner area is exactly as large as the view: a 300 × 200
            // view gets a 300 × 200 inner area.
            scroll->setInnerContainerSize(d.innerSize.value_or(view));
            scroll->setDirection(d.direction == LayoutScrollDirection::Horizontal ? ui::ScrollView::Direction::HORIZONTAL
                                 : d.direction == LayoutScrollDirection::Both     ? ui::ScrollView::Direction::BOTH
                                                                                  : ui::ScrollView::Direction::VERTICAL);
            scroll->setScrollBarEnabled(d.scrollBar);
            scroll->setTouchEnabled(d.touchEnabled.value_or(true));
            scroll->setBounceEnabled(d.bounce);
            scroll->setClippingEnabled(d.clip.value_or(true));
            applyBackground(d, scroll);
            return scroll;
        }
        case LayoutNodeType::Panel: {
            auto* panel = ui::Layout::create();
            if (d.size) panel->setContentSize(*d.size);
            panel->setClippingEnabled(d.clip.value_or(false));
            panel->setTouchEnabled(d.touchEnabled.value_or(false));
            applyBackground(d, panel);
            return panel;
        }
        case LayoutNodeType::Particle: {
            ParticleSystemQuad* particles = d.file.empty() ? nullptr : ParticleSystemQuad::create(d.file);
            // Covers both a missing file name and a failed create. The plain node that stands in
            // still receives the common fields and children.
            if (!particles) {
                if (d.file.empty()) NG_LOG_WARN("layout %s: particle node without a file", source.c_str());
                return Node::create();
            }
            particles->setAutoRemoveOnFinish(d.autoRemove);
            return particles;
        }
        case LayoutNodeType::Layout:
            return nested(d, source);
        }
        // Reached only if type holds a value outside the enumeration, as each enumerator returns
        // above.
        return Node::create();
    }

    // The opacity is set even when no colour is stated, and is 255 by default.
    static void applyBackground(const LayoutNodeDesc& d, ui::Layout* panel)
    {
        if (d.backgroundColor) panel->setBackGroundColor(*d.backgroundColor);
        panel->setBackGroundColorOpacity(d.backgroundOpacity);
        if (!d.background.empty()) panel->setBackGroundImage(d.background);
    }

    // Writes only the fields that are stated, which is what lets it run twice on a nested root. If
    // the file's root states scale 2 and opacity 128 and the including node states only opacity
    // 255, the result is scale 2 and opacity 255.
    static void applyCommon(const LayoutNodeDesc& d, Node* node)
    {
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);
        if (d.name) node->setName(*d.name);
        if (d.tag) node->setTag(*d.tag);
        if (d.anchor) node->setAnchorPoint(*d.anchor);
        if (d.position) node->setPosition(*d.position);
        if (d.scale) node->setScale(d.scale->x, d.scale->y);
        if (d.rotation) node->setRotation(*d.rotation);
        if (d.skew) {
            node->setSkewX(d.skew->x);
            node->setSkewY(d.skew->y);
        }
        if (d.zOrder) node->setLocalZOrder(*d.zOrder);
        if (d.visible) node->setVisible(*d.visible);
        if (d.opacity) node->setOpacity(*d.opacity);
        if (d.color) node->setColor(*d.color);
        // A nested layout's own size wins unless this node states one.
        if (d.type == LayoutNodeType::Layout && d.size) node->setContentSize(*d.size);
    }

    // Files being built right now, outermost first.
    std::vector<std::string> _includes;
};

} // namespace

// Failures are cached as well, so a missing file is looked up and warned about once, and a file
// that appears later goes unnoticed until purgeCache. A cached failure still fills in error.
std::shared_ptr<const LayoutDocument> LayoutReader::loadDocument(const std::string& file, std::string* error)
{
    auto it = cache().find(file);
    if (it == cache().end()) {
        CacheEntry entry;
        std::string text;
        std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
        auto document = std::make_shared<LayoutDocument>();
        if (fullPath.empty() || !FileUtils::getInstance().readFile(fullPath, text)) {
            entry.error = "file not found";
        } else if (LayoutDocument::parse(text, file, *document, entry.error)) {
            entry.document = std::move(document);
        }
        if (!entry.document) NG_LOG_WARN("layout %s: %s", file.c_str(), entry.error.c_str());
        // Must follow the warning, since the move takes the error text out of entry.
        it = cache().emplace(file, std::move(entry)).first;
    }
    if (error) *error = it->second.error;
    return it->second.document;
}

namespace {

// Keeps the order of first appearance: a, b, a gives a, b. Empty names are unset fields and are
// skipped.
void addPicture(const std::string& picture, std::vector<std::string>& out)
{
    if (!picture.empty() && std::find(out.begin(), out.end(), picture) == out.end()) out.push_back(picture);
}

// Declared ahead because the two overloads call each other.
void collectPictures(const LayoutDocument& document, std::vector<std::string>& includes,
                     std::vector<std::string>& out);

// Applies the same cycle and depth checks as Builder::nested, so it follows the same files as a
// build. Sprite frame names, fonts and particle files are not collected.
void collectPictures(const LayoutNodeDesc& desc, std::vector<std::string>& includes, std::vector<std::string>& out)
{
    for (const std::string* picture : {&desc.picture, &desc.normal, &desc.pressed, &desc.disabled, &desc.background})
        addPicture(*picture, out);
    if (desc.type == LayoutNodeType::Layout && !desc.file.empty() && includes.size() < kMaxNesting &&
        std::find(includes.begin(), includes.end(), desc.file) == includes.end()) {
        if (auto nested = LayoutReader::loadDocument(desc.file)) {
            includes.push_back(desc.file);
            collectPictures(*nested, includes, out);
            includes.pop_back();
        }
    }
    for (const LayoutNodeDesc& child : desc.children) collectPictures(child, includes, out);
}

void collectPictures(const LayoutDocument& document, std::vector<std::string>& includes,
                     std::vector<std::string>& out)
{
    collectPictures(document.root, includes, out);
    // Timeline keys can name pictures that no node mentions. Nested documents pass through here
    // too, so their keys also count.
    for (const TimelineTrack& track : document.timeline.tracks)
        for (const TimelineKey& key : track.keys) addPicture(key.picture, out);
}

} // namespace

std::vector<std::string> LayoutReader::pictureFiles(const std::string& file)
{
    std::vector<std::string> pictures;
    if (auto document = loadDocument(file)) {
        // Starts with the file itself, so a layout that includes itself is caught and the depth is
        // counted as in a build.
        std::vector<std::string> includes{file};
        collectPictures(*document, includes, pictures);
    }
    return pictures;
}

// Null means the outermost file did not load; a nested file that fails only leaves an empty node
// in the tree.
Node* LayoutReader::tryCreateNode(const std::string& file, std::string* error)
{
    auto document = loadDocument(file, error);
    if (!document) return nullptr;
    return Builder().build(document->root, file);
}

// A failed load gives an empty node named after the file, so callers can attach the result without
// checking for a missing layout.
Node* LayoutReader::createNode(const std::string& file)
{
    if (Node* node = tryCreateNode(file)) return node;
    Node* placeholder = Node::create();
    placeholder->setName(file);
    return placeholder;
}

// The source need not be a loaded file, but it is the first entry on the include stack: pass the
// description's own file name for the cycle check to recognise it.
Node* LayoutReader::buildNode(const LayoutNodeDesc& desc, const std::string& source)
{
    return Builder().build(desc, source);
}

// If the file fails to load, the timeline is created with null data.
Timeline* LayoutReader::createTimeline(const std::string& file)
{
    auto document = loadDocument(file);
    if (!document) return Timeline::create(nullptr);
    // Shares the document's lifetime; the timeline data lives inside it.
    return Timeline::create(std::shared_ptr<const TimelineData>(document, &document->timeline));
}

// Running builds and timelines hold their own share of a document, so clearing does not pull it
// from under them. The next load reads the file again, including files that failed before.
void LayoutReader::purgeCache()
{
    cache().clear();
}

} // namespace engine
