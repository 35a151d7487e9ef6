/*
 * Fills the task popup's header and its scrolling list of rows from the data store. init mounts
 * the layout, binds the header texts and creates an empty list; updateData then writes the header
 * and builds one row per current step. A claim goes from a row's button through LQCallback to
 * progression::claimAchievement, is saved, shown in a reward popup, and ends in another
 * updateData. Rows are thrown away and rebuilt at each refresh, so no state lives in them except
 * the node tag, which carries the achievement type back to LQCallback.
 */
#include "game/ui/RWJMLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/AchievementStruct.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/data/Saturating.h"
#include "game/ui/DailyPopup.h"
#include "game/widgets/JLTCLayer.h"
#include "game/ui/ShownTexts.h"

#include <cstdint>
#include <string>

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

RWJMLayer* RWJMLayer::create() { return engine::createAutoreleased<RWJMLayer>(); }

bool RWJMLayer::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    // The order matters: binding and buildList both need _root, and updateData skips the rows as
    // long as _list is null.
    bindWidgets();
    dailypopup::swallowTouches(this);
    buildList();
    updateData();
    return true;
}

void RWJMLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _taskDiamonds = bindWidget<engine::ui::TextBMFont>(_root, "zt_leiJHD");
    _points = bindWidget<engine::ui::TextBMFont>(_root, "zt_chengJD");
    _rank = bindWidget<engine::ui::TextBMFont>(_root, "zt_paiM");
}

void RWJMLayer::buildList()
{
    const float width = winWidth();
    _list = engine::ui::ScrollView::create();
    // The inner area is 990 high behind a 525 window, so the list scrolls by up to 465.
    _list->setInnerContainerSize({width, kInnerHeight});
    _list->setContentSize({width, kListHeight});
    _list->setAnchorPoint({0.5f, 0.5f});
    _list->setPosition(width / 2, kListY);
    _list->setTouchEnabled(true);
    _list->setScrollBarAutoHideEnabled(false);
    _list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    _root->addChild(_list, 1);
}

// --- refresh from the data store ------------------------------------------------------------------

// Rows hang from the top of the inner area, so all eleven lie inside it and can be scrolled to.
float RWJMLayer::rowY(int row) { return kInnerHeight - kFirstRowGap - kRowStep * float(row); }

// One place is added for every two units of time played and nine are taken off per achievement
// point, on a base of 500000. With 1000 units played and 100 points: 500 + 500000 - 900 = 499600.
int RWJMLayer::createVRanking()
{
    const GameConfigData* data = store();
    // In 64 bits (`long` is 32 in the web build): the saved clock and points may be any int.
    const std::int64_t played = std::int64_t{GameConfigData::getCurrentTime()} - data->getFirstOpenTime();
    return saturatedInt(played / 2 + 500000 - std::int64_t{9} * data->getAchievement());
}

void RWJMLayer::updateData()
{
    GameConfigData* data = store();
    dailypopup::setNumber(_taskDiamonds, data->getAccAwardDiamond());
    dailypopup::setNumber(_points, data->getAchievement());
    dailypopup::setNumber(_rank, createVRanking());
    if (!_list) return;
    // Old rows go first, or each refresh would stack a second set over the first. This also
    // removes the row whose button started the refresh.
    _list->removeAllChildrenWithCleanup(true);
    const std::vector<AchievementStruct*> steps = data->getCurAchievements();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const AchievementStruct* step = steps[i];
        // The position comes from the index, so a skipped step leaves a gap and does not move the
        // rows below it.
        if (!step) continue;
        engine::Node* row = engine::LayoutReader::createNode(kRowLayout);
        row->setAnchorPoint({0.5f, 0.5f});
        // Row 0 lies at 990 - 47 = 943 and row 10 at 943 - 900 = 43.
        row->setPosition(winWidth() / 2, rowY(int(i)));
        // The tag is the achievement type, not the row index; LQCallback reads it to know what to
        // claim.
        _list->addChild(row, 1, step->type);

        engine::Node* claimed = bindWidget<engine::Node>(row, "kj_yiLQ");
        engine::ui::Button* claim = nullptr;
        // Tested before the progress, because an awarded step can also have reached its target and
        // would otherwise show its claim button again.
        if (step->awarded) {
            claim = bindWidget<engine::ui::Button>(row, "an_lingQ");
            if (claimed) claimed->setVisible(true);
            if (claim) claim->setVisible(false);
        } else if (step->progress < step->target) {
            claim = bindWidget<engine::ui::Button>(row, "an_lingQ");
            if (claim) claim->setVisible(false);
            if (claimed) claimed->setVisible(false);
        } else {
            // The claim handler is attached in this branch alone; in the other two the button is
            // merely looked up and hidden.
            claim = bindButton(row, "an_lingQ", [this](engine::Ref* s) { LQCallback(s); });
            if (claim) claim->setVisible(true);
            if (claimed) claimed->setVisible(false);
        }
        dailypopup::setText(bindWidget<engine::ui::TextBMFont>(row, "zt_biaoT"), shown::achievementTitle(*step));
        dailypopup::setText(bindWidget<engine::ui::TextBMFont>(row, "zt_neiR"), shown::achievementDescription(*step));
        dailypopup::setNumber(bindWidget<engine::ui::TextBMFont>(row, "zt_dangQ"), step->progress);
        // The slash belongs to the target's text: progress 3 of 10 shows as "3" in one widget and
        // "/10" in the other.
        dailypopup::setNumber(bindWidget<engine::ui::TextBMFont>(row, "zt_zongS"), step->target, "/%d");
        dailypopup::setNumber(bindWidget<engine::ui::TextBMFont>(row, "zt_chengJ"), step->points);
        dailypopup::setNumber(bindWidget<engine::ui::TextBMFont>(row, "zt_zuanS"), step->diamonds);
    }
}

// --- button handlers ----------------------------------------------------------------------------------

void RWJMLayer::LQCallback(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The claim button has to be a direct child of the row's root node, since that is where the
    // tag was set.
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    const int type = row->getTag();
    if (type < 0 || type >= kAchievementTypeCount) return;
    GameConfigData* data = store();
    int diamonds = 0;
    // Any other outcome leaves before the save and the popup; the diamond amount is used only
    // after Done.
    if (progression::claimAchievement(*data, type, &diamonds) != progression::Outcome::Done) return;
    data->writeData();

    JLTCLayer* reward = JLTCLayer::create();
    reward->setRefresh([reward] { dailypopup::refreshMenu(reward); });
    reward->showAWardItems({{EAWard_Diamond, diamonds}});
    dailypopup::popIn(reward);
    // The reward becomes a sibling of this popup where there is a parent, so closing this popup
    // does not take the reward with it.
    engine::Node* parent = getParent() ? getParent() : this;
    parent->addChild(reward, 99);
    // Kept last: it removes the row holding the sender, so neither button nor row may be used
    // after it.
    updateData();
}

void RWJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
