#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"
#include "game/data/StoneData.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

class GameConfigData;

// The shared design of the gem and medal popups: one account-wide track of 27 steps (level 0-26,
// -1 before the first), each bought with the track's currency. A strengthening plays the layout's
// animation for the new level, then shows the combat power popup; taps meanwhile do nothing.
// GEMLayer and XZXTLayer differ only in their Track.
class BonusTrackLayer : public engine::Layer {
public:
    struct Track {
        const char* layout;
        int layoutZOrder;
        int (GameConfigData::*held)() const;
        void (GameConfigData::*spend)(int);
        int (GameConfigData::*level)() const;
        void (GameConfigData::*setLevel)(int);
        StoneData* (GameConfigData::*record)(int);
        StoneData* (GameConfigData::*current)();
        const char* bonusLabel;
        const char* heldLabel;
        const char* priceLabel;
        const char* nameLabel;
        const char* notice;
        bool noticeFadesIn;   // the medal notice fades in first; the gem notice shows at once
        progression::BonusTrack kind;
    };

    static constexpr const char* kHintLayout = "kj_tiS.csb";
    static constexpr const char* kHintName = "kj_tiS";
    static constexpr int kFramesPerGroup = 60;   // levels 3g … 3g+2 rest on frame 60 g
    static constexpr int kShortEnd = 16;          // a step within a group: frames 0-16 of it
    static constexpr int kLongStart = 17;         // the step into the next group: 17-57
    static constexpr int kLongEnd = 57;
    static constexpr int kHintEnd = 14;
    // The tag of the layout's timeline on the popup (the opener's scale-in runs there too).
    static constexpr int kTimelineTag = 0x7a1;

    // Frame the popup rests on at `level`, and the frames a strengthening from `level` plays.
    static int restingFrame(int level);
    static void strengthenFrames(int level, int& first, int& last);

    bool initTrack(const Track& track);

    // --- refresh from the data store ------------------------------------------------------------
    void updateData();

    // --- button handlers ------------------------------------------------------------------------
    void StrengthenCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    bool isBusy() const { return _busy; }

protected:
    BonusTrackLayer() = default;

private:
    void bindWidgets();
    void showNotice();
    void playTimeline(int first, int last, bool loop);

    engine::Node* _root = nullptr;   // the track's layout, a child
    bool _busy = false;
    const Track* _track = nullptr;
    engine::ui::TextBMFont* _power = nullptr;   // "zt_zhanDL"
    engine::ui::TextBMFont* _bonus = nullptr;
    engine::ui::TextBMFont* _held = nullptr;
    engine::ui::TextBMFont* _price = nullptr;
    engine::ui::TextBMFont* _name = nullptr;
    engine::Node* _notice = nullptr;
};
