// The game's Chinese texts are compiled as GB2312 and read back correctly.
#include "game/support/ToolFun.h"
#include "game/data/GameTexts.h"
#include "tests/game/data/DataFixture.h"

namespace {

using Texts = DataFixture;

std::string utf8(const char* gb2312) { return ToolFun::GBKToUTF8String(gb2312); }

TEST_F(Texts, ChapterGemAndMedalNamesAreGB2312)
{
    const char* chapters[10] = {"地球保卫战", "月球据点", "金星探索", "火星试炼", "木星集结",
                                "土星防御", "天王星启程", "海王星反攻", "冥王星追击", "银河系大战"};
    for (int c = 0; c < 10; ++c) {
        // The literals of this test are UTF-8, so equal bytes would mean the name was never stored
        // as GB2312. The std::string makes the comparison look at characters, not at pointers.
        EXPECT_NE(std::string(BigCheckPoint_Name[c]), chapters[c]) << "stored as UTF-8";
        EXPECT_EQ(utf8(BigCheckPoint_Name[c]), chapters[c]);
    }
    // The same index is looked up among the gems and the medals.
    struct Case {
        int level;
        const char* stone;
        const char* medal;
    } cases[] = {{0, "攻击一级", "三等兵"}, {9, "攻击一阶", "少尉"}, {26, "攻击九段", "领主"}};
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(data->getStoneData(c.level)->name), c.stone);
        EXPECT_EQ(utf8(data->getMedalData(c.level)->name), c.medal);
    }
    // Index -1 must give a usable entry with the text for a locked gem, not a null pointer.
    EXPECT_EQ(utf8(data->getStoneData(-1)->name), "未开启");
}

TEST_F(Texts, AchievementWordingFollowsTheTargets)
{
    // For type 3, an index above 0 stands for stage 3 * index: 4 gives stage 12, shown as 2-3, and
    // 18 gives 54, shown as 6-9.
    struct Case {
        int type;
        int index;
        const char* title;
        const char* description;
    } cases[] = {
        {0, 0, "升级小能手", "任意1个机甲等级到3级"},
        {0, 19, "升级小能手", "任意1个机甲等级到80级"},
        {1, 4, "机甲收藏家", "解锁5种机甲"},
        {2, 0, "我是土豪", "累积获得500金币"},
        {3, 0, "保卫银河系", "通关1-1"},
        {3, 3, "保卫银河系", "通关1-9"},
        {3, 4, "保卫银河系", "通关2-3"},
        {3, 18, "保卫银河系", "通关6-9"},
        {4, 9, "无尽的试炼", "累计进行70次无尽模式"},
        {5, 19, "强者的证明", "无尽模式达到1000000分"},
        {6, 0, "强者的荣耀", "战斗力达到3000"},
        {7, 0, "宝石镶嵌大师", "解锁攻击宝石"},
        {7, 9, "宝石镶嵌大师", "攻击宝石升级到九段"},
        {8, 4, "战场历练", "勋章系统升级到上尉"},
        {9, 2, "银河探险家", "累计寻宝10次"},
        {10, 3, "铁血战神", "累计进行10次练兵场模式"},
    };
    for (const Case& c : cases) {
        // at() checks the index, so a group that is too short fails with an exception instead of
        // reading past its end.
        const AchievementStruct& step = data->getAchievementGroup(c.type).at(c.index);
        EXPECT_EQ(utf8(step.title), c.title);
        EXPECT_EQ(utf8(step.description), c.description);
    }
}

} // namespace
