/*
 * Holds the fixed table of fighter styles, built on the first call and handed out by reference to
 * constant data.
 */
#include "tools/assetgen/Palette.h"

namespace assetgen {

const MechStyle& mechStyle(int type) {
    static const MechStyle styles[5] = {
        {"vanguard", hex(0x2f6fd6), hex(0xdfe8f5), hex(0x35e6ff), hex(0xffffff), 26, 58, 2, 0},
        {"phoenix", hex(0xc8322a), hex(0xf2d6b8), hex(0xffa22e), hex(0xfff06a), 22, 70, 1, 1},
        {"tempest", hex(0x2f8f4a), hex(0xd8e6c2), hex(0x8cff4a), hex(0xe8ff9a), 30, 50, 3, 2},
        {"seraph", hex(0x6a3cc0), hex(0xe6dcff), hex(0xff5cf0), hex(0xffc2ff), 20, 64, 1, 3},
        {"aurum", hex(0xc99a2e), hex(0xfff3cf), hex(0xffe066), hex(0xffffff), 24, 72, 2, 4},
    };
    // A type outside 0 to 4 falls back to entry 0, which keeps the index inside the array.
    return styles[type < 0 || type > 4 ? 0 : type];
}

} // namespace assetgen
