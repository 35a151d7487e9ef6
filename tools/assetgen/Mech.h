#pragma once
// The five fighters (mechs), drawn top-down with the nose up, as part-pictures.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

enum class MechPart { Thrust, Back, ArmLeft, ArmRight, Body, Core, Aura, MaxWings };

// Draws one part of fighter `type` on cr, origin at the craft's centre, y down, unit = design px
// of the unscaled layout.
void drawMechPart(cairo_t* cr, int type, MechPart part);
// The whole craft in drawing order (for portraits and previews).
void drawMech(cairo_t* cr, int type, bool powered);

// Pivot of a part (where the layout anchors it), in the same coordinates.
void mechPivot(int type, MechPart part, double& x, double& y);

// The small wingman craft of fighter `type`, centred, about 40 px.
void drawWingman(cairo_t* cr, int type);

} // namespace assetgen
