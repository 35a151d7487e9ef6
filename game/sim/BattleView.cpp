/*
 * Reads the running scene into a plain view of the battle: craft, buttons, counters, enemies,
 * bullets, gems and props, with their places on screen. It looks without changing the scene, and
 * the view starts empty on every call, so whatever is absent keeps its default. On request the
 * same walk also notes for the observer what it found on the waves. Layout widgets are found by
 * name and remembered between calls until the tree changes, so calls share that memory and must
 * not overlap.
 */
#include "game/sim/BattleView.h"

#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBulletBase.h"
#include "game/enemy/EnemyFactory.h"
#include "game/props/DropStone.h"
#include "game/props/PropBase.h"
#include "game/props/PropFactory.h"
#include "game/props/PropInvincibility.h"
#include "game/widgets/JLTCLayer.h"

#include "engine/core/CachedCast.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// A node's box in world space: its box in its parent moved by `parentToWorld`, the parent's place
// on screen (worked out once for all the children of one parent).
Rect worldBox(const Node* node, const AffineTransform& parentToWorld)
{
    const Rect local = node->getBoundingBox();
    const Vec2 a = parentToWorld.apply(local.origin);
    const Vec2 b = parentToWorld.apply({local.getMaxX(), local.getMaxY()});
    // A mirrored parent swaps the corners; min and abs still give a proper box. Corners at x 30
    // and 10 become origin 10, width 20.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// For a single node: works out the parent's transform itself. Without a parent the node's own box
// is already in world space.
Rect worldBox(const Node* node)
{
    const Node* parent = node->getParent();
    return parent ? worldBox(node, parent->getNodeToWorldTransform()) : node->getBoundingBox();
}

Vec2 centreOf(const Node* node)
{
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Shown on screen: it and every parent up to the scene are visible.
bool shown(const Node* node)
{
    // One hidden ancestor is enough to hide the node, although its own flag still says visible.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A widget of the battle's screen by name, looked for again only when the tree under `root` has
// changed since the last look.
class NamedWidget {
public:
    explicit NamedWidget(const char* name) : _name(name) {}
    Node* under(Node* root)
    {
        if (!root) return nullptr;
        // A failed search is remembered too, so a layout that lacks the widget is not searched
        // again each frame.
        if (root != _root || root->getSubtreeRevision() != _revision) {
            _found = root->findDescendantByName(_name);
            _root = root;
            _revision = root->getSubtreeRevision();
        }
        return _found;
    }

private:
    std::string _name;
    const Node* _root = nullptr;
    std::uint64_t _revision = 0;
    Node* _found = nullptr;
};

NamedWidget bossBar("kj_bossXT"), secKillCounter("zt_jiN_0"), shieldCounter("zt_jiN_1"), secKillButton("an_jiN_0"),
    shieldButton("an_jiN_1"), pauseButton("hxzd_zt");

// The number a label displays, so "3" gives 3; a missing label or text that does not start with a
// number gives 0.
int counterOf(Node* root, NamedWidget& counter)
{
    auto* label = cachedCast<ui::TextBMFont>(counter.under(root));
    return label ? std::atoi(label->getString().c_str()) : 0;
}

// Hands the vector's storage over and empties it; clear() keeps the capacity, so steady frames
// need no new allocation.
template <typename T> void keepRoom(std::vector<T>& from, std::vector<T>& to)
{
    to.swap(from);
    to.clear();
}

} // namespace

BattleView lookAtBattle(Scene* scene)
{
    BattleView view;
    lookAtBattle(scene, view);
    return view;
}

void lookAtBattle(Scene* scene, BattleView& view, WavesSeen* seen)
{
    // Cleared before any early return, so a scene without a battle does not leave the last frame's
    // gems and waves in it.
    if (seen) {
        seen->waves = nullptr;
        seen->enemyBullets = 0;
        seen->gems.clear();
    }
    // Back to an empty view; the lists keep their room for this frame's things.
    BattleView fresh;
    keepRoom(view.enemies, fresh.enemies);
    keepRoom(view.enemyBullets, fresh.enemyBullets);
    keepRoom(view.props, fresh.props);
    keepRoom(view.gems, fresh.gems);
    view = std::move(fresh);

    NewGame* battle = scene ? cachedCast<NewGame>(scene->getChildByTag(NewGame::kTag)) : nullptr;
    Fighter* fighter = battle ? battle->getFighter() : nullptr;
    // During a change of scene or on a result screen there is no battle to read; the view stays
    // empty with battleShown false.
    if (!battle || !fighter || !fighter->getCraftLayout()) return;
    view.battleShown = true;
    view.running = battle->isBattleRunning();
    view.craft = fighter->getCraftLayout()->getPosition();
    view.hitBox = fighter->getCollisionBox();
    view.pickBox = fighter->getHouQuBox();
    const Node* shield = fighter->getCraftLayout()->getChildByTag(Fighter::kShieldTag);
    view.shieldShown = shield && shield->isVisible();

    Node* root = battle->getLayoutRoot();
    if (Node* bar = bossBar.under(root)) view.bossBarShown = shown(bar);
    view.secKillLeft = counterOf(root, secKillCounter);
    view.shieldLeft = counterOf(root, shieldCounter);
    if (Node* button = secKillButton.under(root)) {
        view.secKillButton = centreOf(button);
        view.secKillBox = worldBox(button);
    }
    if (Node* button = shieldButton.under(root)) {
        view.shieldButton = centreOf(button);
        view.shieldBox = worldBox(button);
    }
    if (Node* button = pauseButton.under(root)) view.pauseBox = worldBox(button);

    // The popup is looked for beside the battle, among the scene's children, and counts only once
    // its confirm button exists, since the view must say where to tap.
    for (Node* child : scene->getChildren()) {
        if (!cachedCast<JLTCLayer>(child)) continue;
        if (Node* ok = child->findDescendantByName("an_queR")) {
            view.rewardPopupShown = true;
            view.rewardOk = centreOf(ok);
        }
    }

    if (EnemyFactory* waves = battle->getEnemyFactory()) {
        // An enemy without a sprite is left out of the view.
        for (const auto& enemy : waves->getAllEnemies())
            if (enemy->getSprite()) view.enemies.push_back({enemy->serial(), enemy->getBoundingBox()});
        // Bullets and gems are children of the waves node, so this one transform serves them all.
        const AffineTransform toWorld = waves->getNodeToWorldTransform();
        for (Node* child : waves->getChildren()) {
            if (auto* bullet = cachedCast<EnemyBulletBase>(child))
                view.enemyBullets.push_back({bullet->serial(), EnemyBulletBase::rectToHalf(worldBox(bullet, toWorld))});
            else if (auto* gem = cachedCast<DropStone>(child)) {
                view.gems.push_back({gem->serial(), worldBox(gem, toWorld)});
                // The observer gets the gem itself, the view only its serial and box.
                if (seen) seen->gems.push_back(gem);
            }
        }
        // Filled only when the waves exist; a null waves tells the observer that nothing was read.
        if (seen) {
            seen->waves = waves;
            seen->enemyBullets = view.enemyBullets.size();
        }
        if (PropFactory* props = waves->getPropFactory()) {
            for (const auto& prop : props->getProps()) {
                // Within this loop the name means the prop's record and hides the parameter.
                SeenProp seen;
                seen.id = prop->serial();
                seen.box = prop->getBoundingBox();
                seen.shield = cachedCast<PropInvincibility>(prop.get()) != nullptr;
                view.props.push_back(seen);
            }
        }
    }
}
