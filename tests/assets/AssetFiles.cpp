/*
 * Finds, reads and picks apart the files that the asset tests look at. The functions share no
 * state, so they can be called in any order. A file that can't be read comes back as empty text
 * rather than an error, and manifest() then returns an empty list, so callers must check for that.
 * literalCharacters() cuts literals out as raw bytes and passes them to decodeUtf8().
 */
#include "tests/assets/AssetFiles.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace assettest {

std::string assetRoot() {
    const char* env = std::getenv("NG_ASSET_ROOT");
    // A variable that is set but empty counts as unset.
    if (env && *env) return env;
#ifdef NG_ASSET_ROOT_DEFAULT
    return NG_ASSET_ROOT_DEFAULT;
#else
    return "build/assets";
#endif
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::istringstream in(readFile(std::string(NG_ASSET_SOURCE_DIR) + "/manifest.txt"));
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Only a '#' in the first column marks a comment, as leading spaces are kept.
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) { ++i; continue; }
        // Keeps the lead byte's payload; each later byte adds six bits: E4 B8 AD gives 4, 0x138,
        // then 0x4E2D.
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n && ok; ++k) {
            const unsigned char cc = s[i + k];
            ok = (cc >> 6) == 2;
            v = (v << 6) | (cc & 0x3f);
        }
        if (ok) out.push_back(v);
        // After a broken sequence, moves one byte only, so a valid character starting inside it is
        // still found.
        i += ok ? n : 1;
    }
    return out;
}

std::set<char32_t> literalCharacters(const std::string& source) {
    // Cut the text into literal bodies first (bytes), then decode them.
    std::string literals;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i], n = i + 1 < source.size() ? source[i + 1] : '\0';
        switch (st) {
        case Code:
            if (c == '/' && n == '/') { st = Line; ++i; }
            else if (c == '/' && n == '*') { st = Block; ++i; }
            else if (c == '"' && i > 0 && source[i - 1] == 'R') {
                // raw string: R"delim( ... )delim"
                const size_t open = source.find('(', i);
                if (open == std::string::npos) return {};
                const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
                const size_t end = source.find(close, open);
                literals += source.substr(open + 1, (end == std::string::npos ? source.size() : end) - open - 1) + "\n";
                // Stops on the closing quote, which the loop's ++i then steps over.
                i = end == std::string::npos ? source.size() : end + close.size() - 1;
            }
            else if (c == '"') st = Str;
            else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1])))) st = Chr;
            break;
        case Line: if (c == '\n') st = Code; break;
        case Block: if (c == '*' && n == '/') { st = Code; ++i; } break;
        case Str:
        case Chr:
            // Skips the escaped character, so \" does not end the literal.
            if (c == '\\') { ++i; break; }
            // A line end also closes the literal, so an unbalanced quote cannot swallow the
            // following lines.
            if ((st == Str && c == '"') || (st == Chr && c == '\'') || c == '\n') { st = Code; literals += '\n'; break; }
            literals += c;
            break;
        }
    }
    std::set<char32_t> out;
    for (char32_t c : decodeUtf8(literals))
        if (c >= 0x80) out.insert(c);
    return out;
}

bool isGameSource(const std::string& path) {
    for (const char* ext : {".cpp", ".h", ".inc", ".cpp.in", ".h.in"})
        if (path.size() > std::strlen(ext) && path.compare(path.size() - std::strlen(ext), std::strlen(ext), ext) == 0)
            return true;
    return false;
}

} // namespace assettest
