// Any ".fnt" text parses or is refused without a crash, and a parsed font answers every lookup.
#include "engine/core/Log.h"
#include "engine/text/BMFontData.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes), size);
    engine::BMFontData font;
    std::string error;
    std::vector<std::string> warnings;
    if (!engine::BMFontData::parse(text, font, error, &warnings)) return 0;

    // What parse promises of a usable font.
    if (font.lineHeight <= 0 || font.pages.empty()) {
        std::fprintf(stderr, "parse accepted a font with no line height or no page\n");
        std::abort();
    }
    for (const auto& entry : font.glyphs) {
        const engine::BMFontGlyph& g = entry.second;
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= font.pages.size()) {
            std::fprintf(stderr, "a kept glyph names a page that does not exist\n");
            std::abort();
        }
        (void)font.kerning(entry.first, entry.first);
    }

    // Lay out the file's own bytes as text: every glyph, kerning pair and line break it holds.
    std::vector<char32_t> codePoints;
    for (const auto& entry : font.glyphs)
        codePoints.push_back(entry.first);
    codePoints.push_back('\n');
    for (unsigned char c : text.substr(0, 256))
        codePoints.push_back(c);
    for (engine::TextAlignment alignment :
         {engine::TextAlignment::Left, engine::TextAlignment::Center, engine::TextAlignment::Right})
        (void)engine::layoutText(font, codePoints, alignment);
    return 0;
}
