#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/combat/PlayerCraft.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Timeline;
class Touch;
} // namespace engine

class Bullet;
class Secondary;
class WingMan;

// The player's craft in battle: the animated craft layout the finger drags, life and armour,
// the invincibility shield, the battle score, and the three weapon groups mounted on it.
//
// Children: the craft layout "role_<type + 1>.csb" (tag 1, z-order 98, scale 0.67), whose
// position is the craft's on screen; on it, while invincible, the shield "prop/nengLZ.png"
// (tag 2, z-order 99); the weapons as plain children. The layout's "danmu" child is the hit box,
// its "huoqu" child the pick-up box and the craft's size.
class Fighter : public engine::Node, public PlayerCraft {
public:
    using engine::Node::init;

    static constexpr int kCraftLayoutTag = 1;
    static constexpr int kShieldTag = 2;
    static constexpr float kCraftScale = 0.67f;
    // The craft layout's running timeline carries this tag.
    static constexpr int kCraftTimelineTag = 1;

    // The fighter in play (never an instant-kill copy); set by the fighter assembly, cleared
    // when that fighter is destroyed.
    static Fighter* sharedFighter;

    static Fighter* create(EFighter_Type type, int level, int life, int armour, int star, int attack);
    bool init(EFighter_Type type, int level, int life, int armour, int star, int attack);
    bool init() override;
    // Builds the craft layout and starts its idle loop (frames 0-10).
    virtual void createSprite();

    // Makes the craft draggable and starts the per-frame shield update. For the fighter in
    // play only, once.
    void setTouchEvent();
    // How a touch grabs and moves the craft (holding the craft until told otherwise):
    //   TouchCraft     a touch that starts on the pick-up box grabs; the craft's centre jumps
    //                  to the finger
    //   RelativeDrag   a touch anywhere in the visible area grabs (the buttons above the craft
    //                  take theirs first); the craft moves as far as the finger does
    // Either way the craft's centre stays inside the visible area.
    void setControlScheme(ControlScheme scheme) { _controlScheme = scheme; }
    ControlScheme getControlScheme() const { return _controlScheme; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // A finger lifted or cancelled: the craft is let go when it was the one holding it.
    void letGo(engine::Touch* touch);
    // The tutorial battle cannot be lost: a hit that would take the last life leaves one.
    void setKeepsLastLife(bool keep) { _keepsLastLife = keep; }

    // Mount a weapon group as a child of the fighter.
    void addBullet(Bullet* gun);
    void addSecondary(Secondary* secondary);
    void addWingMan(WingMan* wingMen);
    Bullet* getBullet() const { return _bullet; }
    Secondary* getSecondary() const { return _secondary; }
    WingMan* getWingMan() const { return _wingMan; }

    // Boxes in battle coordinates: the child's box moved by the layout's position, not scaled.
    engine::Rect getCollisionBox() override;
    engine::Rect getHouQuBox() override;
    // The visible area grown on every side by the farthest the hit box sticks out from the
    // craft's centre or the craft's size, whichever is more: the centre never leaves the area.
    engine::Rect getReach() override;
    engine::Node* getCraftLayout() override;
    // The timeline playing on the craft layout now, or nullptr.
    engine::Timeline* getCraftTimeline();
    // The "huoqu" box's size times the layout's scale; the weapons place their bullets by it.
    engine::Size getFighterSize();

    // One hit: nothing while invincible; one life in attacked-times mode; otherwise armour
    // absorbs first. Life may go to 0 or below (the battle notices), unless the last life is kept.
    void loseLife(int damage) override;
    // Starts or extends invincibility (a shorter grant never shortens a longer one).
    void setInvincibilityTime(float seconds) override;
    // Adds points raised by the level bonus, the star's score table and the score factor.
    void addScore(int points) override;
    int getScore() const { return _score; }
    // Endless mode: scales the body's and the three groups' damage, and future score gains.
    void setBuff(float attackFactor, float scoreFactor);
    // Training mode: every hit costs one life, and there are `hits` of them.
    void toAttackedTimesMode(int hits);
    // Raises all three weapon groups by `stages` and plays the craft's matching animation.
    void FighterLVUp(int stages) override;

    // The shield: per-frame countdown, shown while frames are left, blinking for the last 3 s.
    void update(float dt) override;

    EFighter_Type getType() const { return _type; }
    int getLevel() const { return _level; }
    int getLife() const { return _life; }
    int getArmour() const { return _armour; }
    int getMaxLife() const { return _maxLife; }
    int getMaxArmour() const { return _maxArmour; }
    int getStar() const { return _star; }
    int getAttack() const { return _attack; }
    int getInvincibilityFrames() const { return _invincibilityFrames; }
    bool isAttackedTimesMode() const { return _attackedTimesMode; }
    float getAttackFactor() const { return _attackFactor; }
    float getScoreFactor() const { return _scoreFactor; }
    bool isGrabbed() const { return _grabbed; }

    Fighter() = default; // for createAutoreleased<T>(); use create()
    ~Fighter() override;

private:
    // The box `name` of the craft's layout, moved by the layout's position. The box node is
    // looked up by name once and kept in `found` while it stays in the layout (enemy bullets
    // ask for the hit box every frame).
    engine::Rect childBox(const std::string& name, engine::RefPtr<engine::Node>& found);
    // The child `name` of `layout`, looked up once and kept in `found` while it stays there.
    static engine::Node* boxNode(engine::Node* layout, const std::string& name, engine::RefPtr<engine::Node>& found);
    void playStageAnimation();

    Bullet* _bullet = nullptr; // children of the fighter
    Secondary* _secondary = nullptr;
    WingMan* _wingMan = nullptr;
    int _invincibilityFrames = 0;
    EFighter_Type _type = EFighter_First;
    int _level = 0;
    int _life = 0;
    int _armour = 0;
    int _star = 0;
    int _attack = 0;
    int _maxLife = 0;
    int _maxArmour = 0;
    bool _grabbed = false;   // by the finger _grabFinger; other fingers neither steer nor let go
    int _grabFinger = 0;
    ControlScheme _controlScheme = ControlScheme::TouchCraft;
    bool _keepsLastLife = false;
    int _score = 0;
    float _attackFactor = 1.0f;
    float _scoreFactor = 1.0f;
    bool _attackedTimesMode = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<engine::Node> _layout, _hitBox, _pickUpBox;
};
