/*
 * Holds the state of one English pass and answers the questions the picture recipes ask while it
 * runs. begin() loads the table and deletes the pictures named in the group's last list; english()
 * then swaps each text, target() picks the place to write and notes it, and finish() saves the new
 * list and reports texts without English. All of them share one Pass object, so only one pass
 * exists at a time. Until begin() succeeds, english() and target() hand back what they are given.
 */
#include "tools/assetgen/Overlay.h"

#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace assetgen::overlay {

namespace {

struct Pass {
    bool active = false;
    std::string root, group;
    std::map<std::string, std::string> table;
    std::set<std::string> missing;
    std::set<std::string> written;   // relative to the root, with the en/ prefix
    std::string picture;             // the picture being drawn (PictureScope), relative to the root
};

// A function-local static, built on first use and then shared by every function here.
Pass& pass() {
    static Pass s_pass;
    return s_pass;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The cast matters where char is signed: bytes of 0x80 and above would be negative there and pass
// the comparison.
bool ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

std::string listPath(const Pass& p) { return p.root + "/" + kFolder + "/lists/" + p.group + ".txt"; }

} // namespace

bool parseTable(const std::string& bytes, std::map<std::string, std::string>& out, std::string& error) {
    std::istringstream in(bytes);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Trimming comes before the search for the separator, so a line such as `A = ` shrinks to
        // `A =` and is reported as malformed.
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first separator splits the line: `a = b = c` gives the key `a` and the value `b
        // = c`.
        const size_t eq = t.find(" = ");
        if (eq == std::string::npos) {
            error = "line " + std::to_string(number) + ": not `Chinese = English`";
            return false;
        }
        const std::string key = trim(t.substr(0, eq));
        std::string value;
        const std::string raw = trim(t.substr(eq + 3));
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        if (key.empty() || value.empty()) {
            error = "line " + std::to_string(number) + ": an empty text";
            return false;
        }
        // emplace keeps the first entry. Entries read before a failing line stay in `out`.
        if (!out.emplace(key, value).second) {
            error = "line " + std::to_string(number) + ": " + key + " is given twice";
            return false;
        }
    }
    return true;
}

bool begin(const std::string& root, const std::string& group, const std::string& tablePath) {
    Pass& p = pass();
    // Everything from an earlier pass is dropped, addText() entries included, so those must be
    // added after begin().
    p = Pass{};
    p.root = root;
    p.group = group;
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ng-assetgen: cannot read the picture texts %s\n", tablePath.c_str());
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    if (!parseTable(bytes.str(), p.table, error)) {
        std::fprintf(stderr, "ng-assetgen: %s: %s\n", tablePath.c_str(), error.c_str());
        return false;
    }
    // The pictures of the last English pass go; this pass writes again those that still show text.
    std::ifstream last(listPath(p));
    for (std::string name; std::getline(last, name);)
        if (!name.empty()) std::filesystem::remove(root + "/" + name);
    // Set last, so a table that fails leaves the pass inactive and the earlier pictures in place.
    p.active = true;
    return true;
}

bool active() { return pass().active; }

// Keeps the picture named before and puts it back on destruction, so scopes may nest. With root
// `assets`, `assets/UI/a.png` becomes `UI/a.png`; a path outside the root is kept whole.
PictureScope::PictureScope(const std::string& path) : _previous(pass().picture)
{
    const std::string prefix = pass().root + "/";
    pass().picture = path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

PictureScope::~PictureScope() { pass().picture = _previous; }

// Replaces an entry the table already has, unlike parseTable(), which rejects a repeat.
void addText(const std::string& chinese, const std::string& english) { pass().table[chinese] = english; }

std::string english(const std::string& text, bool& shown) {
    Pass& p = pass();
    if (!p.active || ascii(text)) return text;
    // The entry for the current picture wins over the general one.
    auto it = p.picture.empty() ? p.table.end() : p.table.find(p.picture + ": " + text);
    if (it == p.table.end()) it = p.table.find(text);
    if (it == p.table.end()) {
        p.missing.insert(text);
        return text;
    }
    // `shown` is only ever raised, so one flag can gather several texts of a picture.
    if (it->second != text) shown = true;
    return it->second;
}

std::string target(const std::string& path, bool showsText) {
    Pass& p = pass();
    if (!p.active) return path;
    const std::string prefix = p.root + "/";
    // Previews and sheets beside the tree, and pictures without a text, stay as the Chinese pass drew them.
    if (!showsText || path.compare(0, prefix.size(), prefix) != 0) return "";
    // `ROOT/UI/a.png` becomes `en/UI/a.png`, the form begin() joins to the root when it deletes.
    const std::string name = std::string(kFolder) + "/" + path.substr(prefix.size());
    p.written.insert(name);
    return prefix + name;
}

bool finish() {
    Pass& p = pass();
    if (!p.active) return true;
    const std::string list = listPath(p);
    makeDirs(list);
    std::ofstream out(list, std::ios::binary);
    for (const std::string& name : p.written) out << name << '\n';
    if (!out) {
        std::fprintf(stderr, "ng-assetgen: cannot write %s\n", list.c_str());
        return false;
    }
    // The list is already written here, so the next begin() can remove these pictures even when
    // this pass fails.
    for (const std::string& text : p.missing)
        std::fprintf(stderr, "ng-assetgen: the picture text \"%s\" has no English\n", text.c_str());
    return p.missing.empty();
}

} // namespace assetgen::overlay
