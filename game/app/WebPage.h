#pragma once

// The program's side of its web page (built only for the browser): the save copied to the
// browser's persistent storage after every write, and a small read-only look into the running game
// for the page's scripts (the browser test, or a person at the console):
//   Module.ccall("ng_screen", "string")             the class of the screen on top, "" when none
//   Module.ccall("ng_node_point", "string", ["string"], ["a/b"])
//       the centre of the named node (a path of names, as tests name them) in canvas points,
//       "x,y", or "" when it is not on screen
//   Module.ccall("ng_design_point", "string", ["number", "number"], [x, y])
//       a point of the 480 x 800 design area (origin bottom left) in canvas points, "x,y"
//   Module.ccall("ng_craft_point", "string")        the player's craft in a battle, "x,y", else ""
//   Module.ccall("ng_back", "number")               the back key: 1 when a button took it
//   Module.ccall("ng_save_now")                     saves the profile at once
//   Module.ccall("ng_set_touch_target", null, ["number"], [size])
//       on a touch screen, small buttons take touches within `size` design points around them
// It also keeps the save to this tab while it owns the profile, and fetches an asset not yet
// downloaded when the game asks for it first.
void prepareWebPage();
