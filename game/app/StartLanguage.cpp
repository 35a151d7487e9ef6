/*
 * Picks the language by precedence, then switches the texts and the language's assets to it.
 */
#include "game/app/StartLanguage.h"

#include "game/app/LanguageAssets.h"

Language startLanguage(const std::string& commandLine, LanguageChoice saved, Language system)
{
    Language language = system;
    // A code that is not accepted falls through to the saved choice.
    if (Texts::fromCode(commandLine, language)) return language;
    if (saved == LanguageChoice::Chinese) return Language::Chinese;
    if (saved == LanguageChoice::English) return Language::English;
    return system;
}

void applyStartLanguage(const std::string& commandLine, const GameConfigData& data)
{
    static bool loaded = false;
    // A failed load leaves the flag false, so the next call tries again.
    if (!loaded) loaded = Texts::loadEnglish();
    followLanguageWithAssets();
    Texts::setLanguage(startLanguage(commandLine, data.getLanguageChoice(), Texts::ofSystem()));
    useLanguageAssets(Texts::language());   // also when the language was already this one
}
