#pragma once

#include <string>
#include <vector>

namespace engine {

// Decodes UTF-8 into code points. Only complete characters come out: a sequence cut short at the
// end of the text (a typing effect that reveals the text byte by byte) is dropped, and a malformed
// byte in the middle is skipped, so no half character ever reaches the screen.
std::vector<char32_t> decodeUtf8(const std::string& text);

// Appends the UTF-8 form of `codePoint` to `out`.
void appendUtf8(char32_t codePoint, std::string& out);

} // namespace engine
