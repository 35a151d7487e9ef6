// The tutorial battle's three tips, and the pause button.
#include "game/battle/NewGame.h"

#include "game/battle/BattleTexts.h"
#include "game/battle/GamePause.h"
#include "game/craft/Fighter.h"
#include "game/enemy/Enemy.h"
#include "game/widgets/NewHandTip.h"

#include "engine/scene/Scene.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Texts.h"

#include <string>
#include <vector>

using namespace engine;

// Steps through the tips by _tutorialCounter: 0 shows dragging, 1 the core and shield, and any
// later value waits for the boss to fall below half life. Each branch unschedules this method
// before its tip, so no tip comes twice, and the tip's hand sets up the next step.
void NewGame::newHandProcess(float)
{
    if (!_tutorial) return;
    if (_tutorialCounter == 0) {
        unschedule(&NewGame::newHandProcess);
        Node* craft = _fighter->getCraftLayout();
        const Vec2 hand = craft ? craft->getPosition() - Vec2(0, 20) : Vec2(240, 100);
        showTip(NewHandTip::create(NG_TEXT(kTipDrag), 300, 320), hand, [](NewGame* battle) {
            battle->_tutorialCounter = 1;
            battle->scheduleOnce(&NewGame::newHandProcess, 3.0f);
        });
    } else if (_tutorialCounter == 1) {
        unschedule(&NewGame::newHandProcess);
        const std::vector<std::string> pages = {NG_TEXT(kTipCore), NG_TEXT(kTipShield)};
        showTip(NewHandTip::create(pages, 220, 250), buttonPoint("an_jiN_1", Vec2(20, -20)), [](NewGame* battle) {
            // The tutorial's shield is free: no count spent, nothing saved.
            battle->_fighter->setInvincibilityTime(kShieldSeconds);
            battle->_tutorialCounter = 2;
            // Scheduled repeatedly this time, because the last tip depends on the boss's life and
            // not on a delay.
            battle->schedule(&NewGame::newHandProcess);
        });
    } else if (_boss && _boss->getLife() < _boss->getFullLife() / 2) {
        unschedule(&NewGame::newHandProcess);
        // Nothing is rescheduled after this tip, which ends the tutorial's steps.
        showTip(NewHandTip::create(NG_TEXT(kTipSecKill), 220, 250), buttonPoint("an_jiN_0", Vec2(20, -20)),
                [](NewGame* battle) { battle->secKill(); });
    }
}

void NewGame::showTip(Node* tipNode, const Vec2& handPoint, std::function<void(NewGame*)> onHand)
{
    auto* tip = dynamic_cast<NewHandTip*>(tipNode);
    Scene* scene = getScene();
    // Leaves before pauseBattle, so a missing tip never strands a paused battle.
    if (!tip || !scene) return;
    // The hand finds the battle through the tip's scene, so it never reaches a battle that is gone.
    tip->addHand(handPoint, [tip, onHand](Ref*) {
        const std::function<void(NewGame*)> then = onHand;
        // Must come before removeFromParent, which cuts the tip off from its scene.
        NewGame* battle = NewGame::inSceneOf(tip);
        // This call-back belongs to the tip: the tip stays alive until the end of the frame.
        tip->retain();
        tip->autorelease();
        tip->removeFromParent();
        if (!battle) return;
        battle->resumeBattle();
        then(battle);
    });
    tip->startPrint();
    pauseBattle();
    scene->addChild(tip, 99);
}

Vec2 NewGame::buttonPoint(const char* name, const Vec2& offset)
{
    Node* button = ui::bindWidget<Node>(_root, name);
    // The button's position is relative to its parent, so it goes through world space into the
    // battle's. A missing button gives (240, 100), and the offset is still added.
    const Vec2 at = button ? convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()))
                           : Vec2(240, 100);
    return at + offset;
}

void NewGame::pauseCallback(Ref*)
{
    Scene* scene = getScene();
    GamePause* overlay = GamePause::create();
    // Checked before pausing, so the battle stops only when there is an overlay on top of it.
    if (!scene || !overlay) return;
    scene->addChild(overlay, 99);
    pauseBattle();
}
