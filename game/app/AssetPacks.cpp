#include "game/app/AssetPacks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page installs each pack into the file system as it arrives (web/page.js).
EM_JS(int, pagePackIsIn, (const char* pack), { return Module.ngPackReady(UTF8ToString(pack)) ? 1 : 0; });

bool AssetPacks::isIn(const char* pack) { return pagePackIsIn(pack) != 0; }
#else
bool AssetPacks::isIn(const char*) { return true; }
#endif
