#pragma once
// The English overlay of the asset tree: the recipes that draw text into pictures run a second
// time with their texts in English, and only the pictures that show a text are written, below
// ROOT/en/ under their own names. The game puts that folder in front of the search paths when
// the player reads English, so every screen keeps naming the same files.
#include <map>
#include <string>

namespace assetgen::overlay {

// The English overlay's folder below the asset root.
constexpr const char* kFolder = "en";

// Reads a table of picture texts: `Chinese = English` lines, `#` comments and blank lines; `\n` in
// the English is a line break. False (with `error`: the line and why) on a malformed line or a
// text given twice.
bool parseTable(const std::string& bytes, std::map<std::string, std::string>& out, std::string& error);

// Starts the English pass of the group `group` below the asset root `root` with the table at
// `tablePath`; false (reported) when the table cannot be read. Pictures written before by the
// group's English pass are taken away first, so a picture that lost its text leaves no stale copy.
bool begin(const std::string& root, const std::string& group, const std::string& tablePath);
// True during an English pass: layouts and everything but the text pictures are not written.
bool active();

// While one lives, texts are drawn for the picture `path`: a table entry `NAME: Chinese` (NAME
// below the asset root) gives that picture its own English of a text that reads otherwise
// elsewhere (机甲升级 is "Upgrade Fighter" on the upgrade screen, "Level Up!" on the level-up
// popup).
class PictureScope {
public:
    explicit PictureScope(const std::string& path);
    ~PictureScope();
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;

private:
    std::string _previous;
};

// Gives `chinese` its English for this pass (texts whose English lives in another table).
void addText(const std::string& chinese, const std::string& english);

// The text to draw for `text`: itself outside an English pass, or when it is all ASCII ("WARNING",
// "LV."), or when the table keeps it as it is (the logo); else its English, and `shown` is set.
// A text the table lacks is remembered (finish() fails) and drawn as it is.
std::string english(const std::string& text, bool& shown);

// Where a picture meant for `path` is written in this pass: `path` itself outside an English
// pass; during one, its place below ROOT/en/ when it shows an English text, "" otherwise (the
// picture is not written).
std::string target(const std::string& path, bool showsText);

// Ends the pass: writes the list of the pictures written (ROOT/en/lists/GROUP.txt, one name a
// line, relative to the root), and answers false, listing them, when some text had no English.
bool finish();

} // namespace assetgen::overlay
