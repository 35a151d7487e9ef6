#pragma once

#include "game/support/Texts.h"

#include <string>
#include <vector>

// The pictures with text drawn into them come in English from the asset tree's English overlay,
// the folder `en/` of each asset folder (docs/art.md): while the player reads English that folder
// stands in front of its asset folder in the search paths, so every screen names the same files.

// The English overlay folder of an asset folder ("assets/" gives "assets/en/").
std::string englishOverlayOf(const std::string& assetFolder);

// Puts the overlay of every search path that has one in front of the search paths for English,
// and takes the overlays out for Chinese. Asking twice for the same language changes nothing.
void useLanguageAssets(Language language);

// Makes the search paths follow the language from now on (at every Texts::setLanguage); once.
void followLanguageWithAssets();
