#pragma once

// Lets the autopilot fly every battle the program shows, in the window: once per frame step,
// before the step's actions, it looks at the running scene and, when a battle is shown, sends the
// pilot's touches through the engine's dispatcher. Menus are left to the player.
void startWindowAutopilot();

// Takes the flag "--autopilot" out of the command line (so the game's own options never see it)
// and answers whether it was there.
bool takeAutopilotFlag(int& argc, char** argv);
