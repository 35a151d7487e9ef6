#pragma once

// Lets the autopilot fly every battle the program shows, in the window: once per frame step,
// before the step's actions, it looks at the running scene and, when a battle is shown, sends the
// pilot's touches through the engine's dispatcher. Menus are left to the player.
void startWindowAutopilot();
