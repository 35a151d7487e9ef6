/*
 * Turns a frame number into property values on the named nodes of a tree. bind() resolves track
 * names to nodes, and apply() walks those bindings, asks keyInForce() or sampleTrack() for each
 * track's state and hands it to the node. The goto calls and step() choose _current and leave
 * showing it to apply(). A frame is worked out from the keys, not from the frame before, so jumps
 * in either direction work like single steps.
 */
#include "engine/layout/Timeline.h"

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data)
{
    return createAutoreleased<Timeline>(std::move(data));
}

bool Timeline::init(std::shared_ptr<const TimelineData> data)
{
    _data = std::move(data);
    return true;
}

Timeline* Timeline::clone() const
{
    // The copy shares the keyframe data but not the range, play state or last-frame call-back: it
    // starts paused at frame 0.
    Timeline* copy = create(_data);
    copy->setTag(getTag());
    return copy;
}

int Timeline::clampFrame(int frame) const
{
    return std::clamp(frame, 0, getDuration());
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    _end = clampFrame(endFrame);
    // The start is limited by the already clamped end, so _start <= _end holds. With duration 100,
    // a play from 120 to 90 gives _end = 90 and _start = min(100, 90) = 90.
    _start = std::min(clampFrame(startFrame), _end);
    if (startFrame > endFrame)
        NG_LOG_WARN("timeline: play from %d to %d runs backwards; holding frame %d", startFrame, endFrame, _end);
    _loop = loop;
    _current = _start;
    _playing = true;
    // Without a target the frame is only remembered; startWithTarget() shows it later.
    if (_target) apply(_current);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    gotoFrameAndPlay(startFrame, getDuration(), loop);
}

void Timeline::gotoFrameAndPause(int frame)
{
    // _start, _end and _loop stay as they were, so resume() goes on towards the old range's end.
    _current = clampFrame(frame);
    _playing = false;
    if (_target) apply(_current);
}

void Timeline::resume()
{
    // After a finished single play, the next step finds _current at _end and runs the call-back
    // once more.
    _playing = true;
}

void Timeline::startWithTarget(ActionTarget* target)
{
    Action::startWithTarget(target);
    _bound = false;
    bind();
    apply(_current);
}

void Timeline::stop()
{
    _bindings.clear();
    _bound = false;
    Action::stop();
}

void Timeline::bind()
{
    _bindings.clear();
    // Set before the early return, so that apply() does not retry the binding on every frame when
    // there is nothing to bind.
    _bound = true;
    Node* root = _target ? _target->asNode() : nullptr;
    if (!root || !_data) return;
    std::vector<std::string> missing;
    for (const TimelineTrack& track : _data->tracks) {
        Binding binding;
        // Points into _data->tracks, which stays alive because this timeline shares ownership of
        // _data.
        binding.track = &track;
        if (root->getName() == track.node) {
            binding.root = root;
        } else if (Node* node = root->findDescendantByName(track.node)) {
            binding.node = node;
        } else {
            // A node often has several tracks; collecting the names first gives one warning per
            // name.
            if (std::find(missing.begin(), missing.end(), track.node) == missing.end()) missing.push_back(track.node);
            continue;
        }
        _bindings.push_back(std::move(binding));
    }
    for (const std::string& name : missing)
        NG_LOG_WARN("timeline: no node named \"%s\" under \"%s\"; its tracks are skipped", name.c_str(),
                    root->getName().c_str());
}

void Timeline::step(float)
{
    if (!_playing || !_target) return;
    if (_current < _end) ++_current;
    else if (_loop) _current = _start;
    apply(_current);
    if (_current != _end) return;
    // Cleared before the call-back, so a gotoFrameAndPlay() made inside it is not undone here.
    if (!_loop) _playing = false;
    if (_lastFrameCallback) {
        // The call-back may stop this timeline and run another on the same tree.
        RefPtr<Timeline> guard(this);
        // Runs a copy, since the call-back may replace or clear _lastFrameCallback while it is
        // executing.
        Callback callback = _lastFrameCallback;
        callback();
    }
}

namespace {

void setPicture(Node* node, const std::string& file)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // A sprite frame of that name wins over a picture file of the same name.
        if (SpriteFrameCache::getInstance().hasSpriteFrame(file)) sprite->setSpriteFrame(file);
        else sprite->setTexture(file);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(file);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(file);
    }
}

// Clamped before rounding, so huge keys saturate instead of wrapping (NaN, from keys at the ends of
// the float range, shows as 0).
std::uint8_t toByte(float v)
{
    if (std::isnan(v)) return 0;
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

} // namespace

void Timeline::apply(int frame)
{
    if (!_bound) bind();
    // Opacity and colour show only in the picture: a run that is never drawn leaves them.
    const bool seen = !Director::getInstance()->isSimulationOnly();
    float v[3];
    for (Binding& b : _bindings) {
        Node* node = b.get();
        const TimelineTrack& track = *b.track;
        if (!seen && (track.property == TimelineProperty::Opacity || track.property == TimelineProperty::Color))
            continue;
        switch (track.property) {
        case TimelineProperty::Visible:
            if (const TimelineKey* key = keyInForce(track, frame, &b.lastKey)) node->setVisible(key->flag);
            continue;
        case TimelineProperty::Picture: {
            // Saved first because keyInForce() overwrites lastKey. With keys at 0 and 10, frames 0
            // to 9 set the picture once; after a bind lastKey is null, so the first apply sets it.
            const TimelineKey* shown = b.lastKey;
            if (const TimelineKey* key = keyInForce(track, frame, &b.lastKey); key && key != shown)
                setPicture(node, key->picture);
            continue;
        }
        default:
            break;
        }
        // A track without keys leaves the node's property untouched.
        if (!sampleTrack(track, frame, v, &b.lastKey)) continue;
        switch (track.property) {
        case TimelineProperty::Position: node->setPosition(v[0], v[1]); break;
        case TimelineProperty::Scale: node->setScale(v[0], v[1]); break;
        case TimelineProperty::Rotation: node->setRotation(v[0]); break;
        case TimelineProperty::Skew:
            node->setSkewX(v[0]);
            node->setSkewY(v[1]);
            break;
        case TimelineProperty::Opacity: node->setOpacity(toByte(v[0])); break;
        case TimelineProperty::Color: node->setColor(Color3B{toByte(v[0]), toByte(v[1]), toByte(v[2])}); break;
        default: break;
        }
    }
}

} // namespace engine
