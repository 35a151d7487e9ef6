#pragma once

// Registers every screen's scene factory and every popup's factory with SceneFlow, so the screens
// of the battle and of the menus reach each other without including each other. The start-up
// calls it once; the screen gallery too.
void registerScreens();
