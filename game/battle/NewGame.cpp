// The battle layer's set-up, its frame, and pausing.
#include "game/battle/NewGame.h"
#include "game/battle/BattleScene.h"

#include "game/support/Random.h"
#include "game/craft/FFactory.h"
#include "game/craft/Fighter.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/audio/AudioEngine.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

// This helper and the two below accept null, so a widget missing from the layout costs only its
// own display and callers need no checks.
void setLabel(ui::TextBMFont* label, const std::string& text)
{
    if (label) label->setString(text);
}

void setBar(ui::LoadingBar* bar, float percent)
{
    if (bar) bar->setPercent(percent);
}

void setShown(Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}

} // namespace

NewGame* NewGame::create(const BattleSetup& setup)
{
    return createAutoreleased<NewGame>(setup);
}

// Gives nullptr for a null node, a node outside any scene, or a scene whose child with this tag is
// not a battle.
NewGame* NewGame::inSceneOf(Node* node)
{
    Scene* scene = node ? node->getScene() : nullptr;
    return scene ? dynamic_cast<NewGame*>(scene->getChildByTag(kTag)) : nullptr;
}

NewGame::~NewGame() = default;

bool NewGame::init(const BattleSetup& setup)
{
    if (!Layer::init()) return false;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    setTouchEnabled(true);
    const Size win = Director::getInstance()->getWinSize();

    _setup = setup;
    _expTotal = _coinTotal = _diamondTotal = _stoneTotal = _medalTotal = 0;
    for (const std::string& file : battlePictures(setup))
        if (Texture* picture = TextureCache::getInstance().getTextureForKey(file)) _pictures.emplace_back(picture);

    _root = LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 1);
    ui::bindButton(_root, "hxzd_zt", [this](Ref* sender) { pauseCallback(sender); });
    ui::bindButton(_root, "an_jiN_0", [this](Ref* sender) { skillFirstCallback(sender); });
    ui::bindButton(_root, "an_jiN_1", [this](Ref* sender) { skillSecCallback(sender); });
    setUpDisplay();

    char file[40];
    // The picture is drawn once, before the loop, so both tiles show the same one and have the
    // same height; scrollBackground relies on that.
    std::snprintf(file, sizeof file, "bg/hxzd_bg%d.jpg", getRand(1, 6));
    for (int i = 0; i < 2; ++i) {
        Sprite* tile = Sprite::create(file);
        // An empty sprite stands in for a missing picture, since scrollBackground uses both tiles
        // without a null check.
        if (!tile) tile = Sprite::create();
        // Nearest sampling keeps the seam between the two tiles invisible.
        if (tile->getTexture()) tile->getTexture()->setAliasTexParameters();
        // The second tile sits one tile height above the first, which the first pass has already
        // stored. With a window 800 high and tiles 900 high, the centres are 400 and 1300.
        const float y = i == 0 ? win.height / 2 : win.height / 2 + _tiles[0]->getContentSize().height;
        tile->setPosition(win.width / 2, y);
        addChild(tile, 0, i + 1);
        _tiles[i] = tile;
    }

    std::snprintf(file, sizeof file, "music/gamebg%d.mp3", getRand(0, 2));
    if (data->getMusicEnable()) AudioEngine::getInstance().playBackgroundMusic(file, true);

    setBossBarVisible(false);

    _fighter = FFactory::createCurFighter();
    // Init fails here because update() and refreshDisplay() use the fighter without checking it.
    if (!_fighter) return false;
    addChild(_fighter);
    _fighter->setControlScheme(data->getControlScheme());
    // Training limits the fighter by hits and endless mode applies the attack and score factors;
    // stage mode leaves it as created.
    if (_setup.mode == GAMETPYE_LBC) _fighter->toAttackedTimesMode(_setup.hits);
    else if (_setup.mode == GAMETPYE_WJ) _fighter->setBuff(_setup.attackFactor, _setup.scoreFactor);

    _enemyFactory = EnemyFactory::create(_setup);
    if (!_enemyFactory) return false;
    addChild(_enemyFactory);
    _enemyFactory->startAddEnemy();
    _propFactory = _enemyFactory->getPropFactory();

    schedule(&NewGame::gameUpdate);

    // Step 0 lasts until the stage-clear screen raises it, so a first battle that is lost or left
    // is followed by another tutorial.
    _tutorial = data->getNewHandStep() == 0;
    // A new player's first battle is always won: its tips pause the battle in the thick of it.
    _fighter->setKeepsLastLife(_tutorial);
    if (_tutorial) {
        _tutorialCounter = 0;
        schedule(&NewGame::newHandProcess);
    }
    _boss = nullptr;
    // Fills the bars and counters now, so they are right before the first update().
    refreshDisplay();
    return true;
}

// Needs _root, and has to run before setBossBarVisible and refreshDisplay, which would otherwise
// find only null widgets and change nothing.
void NewGame::setUpDisplay()
{
    _display.life = ui::bindWidget<ui::LoadingBar>(_root, "kj_wanJXT");
    _display.armour = ui::bindWidget<ui::LoadingBar>(_root, "kj_wanJNLT");
    _display.score = ui::bindWidget<ui::TextBMFont>(_root, "zt_fenS");
    _display.secKill = ui::bindWidget<ui::TextBMFont>(_root, "zt_jiN_0");
    _display.shield = ui::bindWidget<ui::TextBMFont>(_root, "zt_jiN_1");
    _display.boss = ui::bindWidget<ui::LoadingBar>(_root, "kj_bossXT");
    _display.bossLevel = ui::bindWidget<ui::TextBMFont>(_root, "zt_lv");
    _display.bossName = ui::bindWidget<ui::TextBMFont>(_root, "zt_bossM");
    _display.bossFrames[0] = ui::bindWidget<Node>(_root, "hxzd_bxtk_0");
    _display.bossFrames[1] = ui::bindWidget<Node>(_root, "hxzd_bxtk_1");
}

// Also runs on resume, when no transition follows, so it must restart the update that onExit
// stopped.
void NewGame::onEnter()
{
    Layer::onEnter();
    scheduleUpdate();
}

void NewGame::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void NewGame::onExit()
{
    unscheduleUpdate();
    Layer::onExit();
}

void NewGame::update(float)
{
    scrollBackground();
    refreshDisplay();
    // The victory, once recorded, stands: a hit taken under the banner no longer loses the stage.
    if (_fighter->getLife() < 1 && !_won) {
        // Pausing unschedules update(), so the death check doesn't fire again on the next frame
        // while the battle stays paused.
        pauseBattle();
        gameOver();
    }
}

void NewGame::scrollBackground()
{
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    // The step is one unit per frame, whatever time the frame took.
    for (Sprite* tile : _tiles) tile->setPositionY(tile->getPositionY() - 1);
    // A tile whose top edge reached the visible bottom goes directly on top of the other one.
    for (int i = 0; i < 2; ++i) {
        // Positions are tile centres. With the origin at 0 and tiles 900 high, a tile is moved
        // when its centre reaches -450; the other is then at 450, so it goes to 1350.
        Sprite* tile = _tiles[i];
        Sprite* other = _tiles[1 - i];
        if (tile->getPositionY() + tile->getContentSize().height / 2 <= origin.y)
            tile->setPosition(visible.width / 2 + origin.x,
                              other->getPositionY() + other->getContentSize().height + origin.y);
    }
}

void NewGame::refreshDisplay()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const int maxArmour = _fighter->getMaxArmour();
    const int maxLife = _fighter->getMaxLife();
    // The casts avoid integer division, so 30 of 120 gives 25 percent, and a maximum of 0 shows an
    // empty bar instead of dividing by zero.
    setBar(_display.armour, maxArmour > 0 ? float(_fighter->getArmour()) / float(maxArmour) * 100.0f : 0.0f);
    setBar(_display.life, maxLife > 0 ? float(_fighter->getLife()) / float(maxLife) * 100.0f : 0.0f);
    setLabel(_display.score, std::to_string(_fighter->getScore()));
    // The two skill counts come from the data store, not from the fighter.
    setLabel(_display.secKill, std::to_string(data->getSecKill()));
    setLabel(_display.shield, std::to_string(data->getInvincibility()));
}

void NewGame::setBossBarVisible(bool visible)
{
    setShown(_display.boss, visible);
    setShown(_display.bossFrames[0], visible);
    setShown(_display.bossFrames[1], visible);
    setShown(_display.bossLevel, visible);
    setShown(_display.bossName, visible);
}

void NewGame::moveCraftBy(const Vec2& step)
{
    if (!isRunning() || !_fighter) return;
    Node* craft = _fighter->getCraftLayout();
    if (!craft) return;
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    // The whole craft stays in sight (the drag only keeps its centre there).
    const Size size = _fighter->getFighterSize();
    // Capping the size at the visible area keeps the lower bound of each clamp from passing the
    // upper one, which std::clamp requires. A craft wider than the window is held at its centre.
    const float halfW = std::min(size.width, visible.width) / 2;
    const float halfH = std::min(size.height, visible.height) / 2;
    const Vec2 to = craft->getPosition() + step;
    // With a visible width of 480 from 0 and a craft 100 wide, x stays within 50 and 430, so a
    // step towards 470 stops at 430.
    craft->setPosition(std::clamp(to.x, origin.x + halfW, origin.x + visible.width - halfW),
                       std::clamp(to.y, origin.y + halfH, origin.y + visible.height - halfH));
}

void NewGame::pressSkill(SKILLTYPE skill)
{
    // A paused battle has left the stage and isn't running, so keys pressed under an overlay don't
    // reach the skills.
    if (!isRunning()) return;
    if (skill == SKILL_SecKill) skillFirstCallback(nullptr);
    else skillSecCallback(nullptr);
}

void NewGame::pressPause()
{
    // The check keeps a second press from reaching pauseCallback while the battle is already
    // paused.
    if (isRunning()) pauseCallback(nullptr);
}
