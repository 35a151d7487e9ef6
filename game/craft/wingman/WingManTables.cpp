/*
 * Picture paths for the wingmen and their bullets, indexed by EFighter_Type, so row order must
 * follow that enum.
 */
#include "game/craft/wingman/WingManTables.h"

const WingManRow WingMen[kFighterTypeCount] = {
    {"role/liaoj_00.png", "bullet/role_1_wm_lv_0.png"}, {"role/liaoj_01.png", "bullet/role_2_wm_lv_0.png"},
    {"role/liaoj_02.png", "bullet/role_3_wm_lv_0.png"}, {"role/liaoj_03.png", "bullet/role_4_wm_lv_0.png"},
    {"role/liaoj_04.png", "bullet/role_5_wm_lv_0.png"},
};
