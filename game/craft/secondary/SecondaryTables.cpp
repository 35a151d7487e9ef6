/*
 * Lists what each secondary weapon launches, by fighter type and then by stage index. Each missile
 * gives its sideways offset from the craft's centre, its rotation, its motion and a value whose
 * meaning depends on that motion. fireVolley reads as many missiles as the count says, so count
 * and list must agree.
 */
#include "game/craft/secondary/SecondaryTables.h"

// clang-format off
namespace {

// The value is not read for this motion.
constexpr MissileMotion Up = MissileMotion::Up;
// The value is the climb as a multiple of the window's width, and the sign of the rotation decides
// the side.
constexpr MissileMotion Slant = MissileMotion::Slant;
// The value is the length of the sideways leg in seconds.
constexpr MissileMotion Swerve = MissileMotion::Swerve;

// The second and fifth fighters fire the same fans.
constexpr SecondaryVolley fan(const char* image, int stageIndex)
{
    switch (stageIndex) {
    case 0: return {image, 2, {{-60, -10, Slant, 9}, {60, 10, Slant, 9}}};
    // This stage and the next launch the same four missiles, with only the right pair's order
    // swapped.
    case 1: return {image, 4, {{-70, -10, Slant, 9}, {-60, -10, Slant, 9}, {70, 10, Slant, 9}, {60, 10, Slant, 9}}};
    case 2: return {image, 4, {{-70, -10, Slant, 9}, {-60, -10, Slant, 9}, {60, 10, Slant, 9}, {70, 10, Slant, 9}}};
    default:
        return {image, 6,
                {{-80, -10, Slant, 9}, {-70, -10, Slant, 9}, {-60, -10, Slant, 9}, {80, 10, Slant, 9},
                 {70, 10, Slant, 9}, {60, 10, Slant, 9}}};
    }
}

constexpr SecondaryVolley swerve(float seconds)
{
    // Both entries are alike because fireVolley picks the side by order, the first left and the
    // second right.
    return {"bullet/role_4_lv_0.png", 2, {{0, 0, Swerve, seconds}, {0, 0, Swerve, seconds}}};
}

const char* const kFirst = "bullet/role_1_sec_lv_0.png";
const char* const kSecond = "bullet/role_2_sec_lv_0.png";
const char* const kFifth = "bullet/role_5_sec_lv_0.png";

} // namespace

// Rows are indexed by the fighter type, so their order must follow the enumeration.
const SecondaryRow Secondaries[kFighterTypeCount] = {
    {0.125f,
     {{kFirst, 2, {{-40, 0, Up, 0}, {40, 0, Up, 0}}},
      {kFirst, 4, {{-50, -5, Slant, 11}, {-40, -5, Slant, 11}, {50, 5, Slant, 11}, {40, 5, Slant, 11}}},
      // The right pair sits at +40 and +50, nearer than the left one.
      {kFirst, 4, {{-70, -5, Slant, 11}, {-60, -5, Slant, 11}, {40, 5, Slant, 11}, {50, 5, Slant, 11}}},
      {kFirst, 6,
       {{-80, -5, Slant, 11}, {-70, -5, Slant, 11}, {-60, -5, Slant, 11}, {80, 5, Slant, 11}, {70, 5, Slant, 11},
        {60, 5, Slant, 11}}}}},
    {0.125f, {fan(kSecond, 0), fan(kSecond, 1), fan(kSecond, 2), fan(kSecond, 3)}},
    {0.5f,
     {{"bullet/role_3_lv_0.png", 2, {{-45, -5, Slant, 11}, {45, 5, Slant, 11}}},
      {"bullet/role_3_lv_1.png", 2, {{-60, -5, Slant, 11}, {60, 5, Slant, 11}}},
      {"bullet/role_3_lv_2.png", 2, {{-60, -5, Slant, 11}, {60, 5, Slant, 11}}},
      {"bullet/role_3_lv_3.png", 4,
       {{-100, -10, Slant, 9}, {-60, -5, Slant, 11}, {100, 10, Slant, 9}, {60, 5, Slant, 11}}}}},
    {0.125f, {swerve(1.0f), swerve(0.8f), swerve(0.7f), swerve(0.6f)}},
    {0.125f, {fan(kFifth, 0), fan(kFifth, 1), fan(kFifth, 2), fan(kFifth, 3)}},
};
// clang-format on
