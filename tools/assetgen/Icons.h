#pragma once
// Emblems shared by menu buttons, reward icons and the upgrade screen.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

enum class Emblem {
    Coin, Exp, Gem, Medal, Diamond, Stamina, Pieces, Strike, Shield, Star, Gear, Gift, Tasks, Radar,
    Nebula, Wish, Card, Equip, Shop, Arrow, Upgrade
};

// Draws the emblem centred at the origin, fitting a circle of radius r.
void drawEmblem(cairo_t* cr, Emblem e, double r);

// A rounded glossy plate (button body) of the given colour.
void plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb col);

} // namespace assetgen
