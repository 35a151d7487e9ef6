#include "game/craft/bullet/BulletTables.h"

// clang-format off
const BulletGunRow BulletGuns[kFighterTypeCount] = {
    {{"bullet/role_1_lv_0.png", "bullet/role_1_lv_1.png", "bullet/role_1_lv_2.png", "bullet/role_1_lv_3.png"},
     0.125f, false, {}},
    {{"bullet/role_2_lv_0.png", "bullet/role_2_lv_1.png", "bullet/role_2_lv_2.png", "bullet/role_2_lv_3.png"},
     0.125f, false, {}},
    {{"bullet/role_3_lv_0.png", "bullet/role_3_lv_1.png", "bullet/role_3_lv_2.png", "bullet/role_3_lv_3.png"},
     0.5f, false, {}},
    {{"bullet/role_4_lv_0.png", "bullet/role_4_lv_1.png", "bullet/role_4_lv_2.png", "bullet/role_4_lv_3.png"},
     0.25f, true, {1.0f, 0.8f, 0.7f, 0.6f}},
    {{"bullet/role_5_lv_0.png", "bullet/role_5_lv_1.png", "bullet/role_5_lv_2.png", "bullet/role_5_lv_3.png"},
     0.125f, false, {}},
};
// clang-format on

const char* const kBulletShotSound = "music/planeshoot0.mp3";
