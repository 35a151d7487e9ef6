/*
 * Gives each reward kind its icon; the entries must follow the enum's order.
 */
#include "game/widgets/AWardItem.h"

const char* const EAWard_Item_File_str[kAWardKindCount] = {
    "UI/jinB_all.png", "UI/zuanS_all.png", "UI/baoS_all.png", "UI/xunz_all.png", "UI/tiL_all.png",
    "UI/jingY_all.png", "UI/suiP_all.png", "UI/qdjm_ms.png", "UI/qdjm_wd.png",
};
