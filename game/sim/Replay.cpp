/*
 * Writes a recorded battle as text, reads it back with every value checked, and plays it again to
 * see whether it runs the same way. While a battle runs, the recorder passes on the input of
 * another source and keeps the frames that have touches, a change of clock or a checkpoint; the
 * player hands these back by frame number and compares the state hash at each checkpoint until one
 * differs. The text is a fixed sequence of lines closed by a checksum, so the writer and the
 * reader must change together, and so must the recorder and the player.
 */
#include "game/sim/Replay.h"

#include "game/sim/Autopilot.h"
#include "game/sim/BattleNames.h"

#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/EnemyMiddle.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMaxProfileBytes = GameConfigData::kSaveFileSizeLimit;
// At 3600 frames a minute this is 360,000,000 frames, which still fits a 32-bit `long`.
constexpr double kMaxMinutes = 100000.0;
constexpr float kMaxCoordinate = 1.0e6f;
constexpr long long kMaxClockOffset = 1000000LL * 60 * 60 * 24 * 365 * 100;   // a century

// FNV-1a, 64 bits.
struct Hasher {
    std::uint64_t value = 14695981039346656037ULL;
    void bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        // Each step depends on the value so far, so the same numbers fed in another order give
        // another hash.
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ULL;
    }
    // Whatever integer type comes in, the eight bytes of a `long long` are hashed, so an `int` and
    // a `long` of the same value count the same.
    void number(long long n) { bytes(&n, sizeof n); }
    void real(float f)
    {
        // Every NaN and both zeros hash alike.
        if (std::isnan(f)) f = NAN;
        // Not idle: -0.0f compares equal to 0.0f, and the assignment clears its sign bit.
        if (f == 0.0f) f = 0.0f;
        // The exact bits are hashed, without rounding, so a position that differs in its last bit
        // gives another hash.
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        number(bits);
    }
};

std::uint64_t hashOf(const std::string& text)
{
    Hasher h;
    h.bytes(text.data(), text.size());
    return h.value;
}

// The letters are part of the file format: `readReplayText` turns the same four back into phases,
// with `c` for a cancelled touch.
char phaseLetter(engine::TouchPhase phase)
{
    switch (phase) {
    case engine::TouchPhase::Began: return 'b';
    case engine::TouchPhase::Moved: return 'm';
    case engine::TouchPhase::Ended: return 'e';
    default: return 'c';
    }
}

// Enough digits that reading gives the same number back.
std::string real(float value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A double needs 17 digits where a float needs 9, so the type of the argument picks the precision:
// the double 0.1 becomes 0.10000000000000001.
std::string real(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Reads the file line by line and word by word; every failure names the line.
class Reader {
public:
    explicit Reader(const std::string& text) : _text(text) {}

    bool line(std::string& out)
    {
        if (_at >= _text.size()) return false;
        const std::size_t end = _text.find('\n', _at);
        if (end == std::string::npos) return false;   // every line ends with a newline: a cut file
        out.assign(_text, _at, end - _at);
        _at = end + 1;
        ++_line;
        return true;
    }
    // `count` raw bytes and the newline after them.
    bool block(std::size_t count, std::string& out)
    {
        // The first test keeps the subtraction in the second from wrapping round. With 10 bytes
        // left a block of 10 is refused, because no byte remains for the newline after it.
        if (count > _text.size() - _at || _text.size() - _at - count < 1 || _text[_at + count] != '\n') return false;
        out.assign(_text, _at, count);
        // Newlines inside the block count as lines too, so a later error names the line a text
        // editor would show.
        for (std::size_t i = _at; i < _at + count; ++i)
            if (_text[i] == '\n') ++_line;
        _at += count + 1;
        ++_line;
        return true;
    }
    std::size_t offset() const { return _at; }
    bool atEnd() const { return _at == _text.size(); }
    int lineNumber() const { return _line; }

private:
    // A reference, not a copy: the text must outlive the reader.
    const std::string& _text;
    std::size_t _at = 0;
    int _line = 0;
};

// Splits a line at single spaces.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // `<=` lets a space at the end give a last empty word, and an empty line one empty word, so
    // `w[0]` exists for every line. Two spaces in a row give an empty word between them, which the
    // number readers refuse.
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        out.push_back(line.substr(start, end - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return out;
}

bool integer(const std::string& word, long long low, long long high, long long& out)
{
    // The longest value, -9223372036854775808, has exactly 20 characters.
    if (word.empty() || word.size() > 20) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    // `*end` is not zero when something follows the digits, as in "12x". `out` is left alone on
    // every failure.
    if (errno || *end || value < low || value > high) return false;
    // One spelling per number: no "+1", "01" or " 1".
    if (std::to_string(value) != word) return false;
    out = value;
    return true;
}

bool decimal(const std::string& word, double low, double high, double& out)
{
    if (word.empty() || word.size() > 32) return false;
    // `strtod` alone would also take leading spaces, hexadecimal numbers, "inf" and "nan"; the
    // list of characters keeps these out.
    for (char c : word)
        if (!std::strchr("0123456789.-+e", c)) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    if (errno || *end || !std::isfinite(value) || value < low || value > high) return false;
    out = value;
    return true;
}

bool hex64(const std::string& word, std::uint64_t& out)
{
    if (word.size() != 16) return false;
    std::uint64_t value = 0;
    for (char c : word) {
        const char* digits = "0123456789abcdef";
        const char* at = std::strchr(digits, c);
        // `strchr` also finds the zero that ends `digits`, so a zero byte in the word has to be
        // refused separately. Capital letters are refused as well.
        if (!at || !c) return false;
        // Four bits a digit, the highest first: "2a" gives 2, then 2 * 16 + 10 = 42.
        value = value << 4 | static_cast<std::uint64_t>(at - digits);
    }
    out = value;
    return true;
}

std::string hexText(std::uint64_t value)
{
    char text[24];
    // The leading zeros are needed, since `hex64` takes exactly 16 digits: 255 is written
    // 00000000000000ff.
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

} // namespace

// --- writing -------------------------------------------------------------------------------------

std::string writeReplay(const Replay& r)
{
    // The reader expects these lines in just this order, each with its key and a fixed number of
    // values.
    const BattlePlan& p = r.plan;
    const CraftProgress& c = p.craft;
    std::string out = std::string(Replay::kMagic) + " " + std::to_string(Replay::kFormatVersion) + "\n";
    out += std::string("mode ") + modeName(p.mode) + "\n";
    out += "stage " + std::to_string(p.stage) + "\n";
    out += "hits " + std::to_string(p.hits) + "\n";
    out += "factors " + real(p.attackFactor) + " " + real(p.scoreFactor) + "\n";
    out += std::string("pilot ") + pilotName(p.pilot) + "\n";
    out += "max-minutes " + real(p.maxMinutes) + "\n";
    out += "now " + std::to_string(p.now) + "\n";
    out += "craft";
    // The same order as the `craft` and `highest` arrays in `readReplayText`.
    for (int value : {c.fighter, c.level, c.main, c.secondary, c.wingmen, c.armour, c.star})
        out += " " + std::to_string(value);
    // The length goes first because the profile may hold spaces and newlines of its own; the
    // reader takes that many bytes without looking at them.
    out += "\nprofile " + std::to_string(r.profile.size()) + "\n" + r.profile + "\n";
    out += "frames " + std::to_string(r.frames.size()) + "\n";
    // Frames are written as steps from the one before. Starting from -1 makes the step at least 1
    // even for frame 0: frames 0, 3 and 10 are written as 1, 3 and 7.
    long previous = -1;
    for (const ReplayFrame& f : r.frames) {
        out += std::to_string(f.frame - previous);
        previous = f.frame;
        for (const TouchInput& t : f.touches)
            out += std::string(" ") + phaseLetter(t.phase) + " " + std::to_string(t.id) + " " + real(t.point.x) + " " +
                   real(t.point.y);
        // The clock comes after the touches and the hash after the clock; the reader refuses any
        // other order.
        if (f.clockChanged) out += " t " + std::to_string(f.clockOffset);
        if (f.checked) out += " h " + hexText(f.stateHash);
        out += "\n";
    }
    out += "end " + r.result + " " + std::to_string(r.endFrame) + " " + std::to_string(r.score) + " " +
           std::to_string(r.framesAsked) + " " + hexText(r.endHash) + "\n";
    // The hash covers all the text so far, with the newline that ends the "end" line. The reader
    // has to hash exactly the same bytes.
    out += "check " + hexText(hashOf(out)) + "\n";
    return out;
}

// --- reading -------------------------------------------------------------------------------------

namespace {

// Bytes quoted from the file, shown as they are: a NUL would end the message where it is printed,
// and a carriage return would hide what comes before it.
std::string printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        // Bytes outside plain ASCII come out as hexadecimal: 0x1b is shown as \x1b. A backslash
        // passes through as it is.
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        if (c == '\r' || c == '\t' || c == '\0')
            std::snprintf(escaped, sizeof escaped, "\\%c", c == '\r' ? 'r' : c == '\t' ? 't' : '0');
        else
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
    }
    return out;
}

// Declared ahead because `readReplay` calls it; the body is further down, in another unnamed
// namespace.
bool readReplayText(const std::string& text, Replay& replay, std::string& error);

} // namespace

bool readReplay(const std::string& text, Replay& replay, std::string& error)
{
    if (text.size() > Replay::kFileSizeLimit) {
        error = "the file is larger than a replay can be (" + engine::FileUtils::sizeText(Replay::kFileSizeLimit) + ")";
        return false;
    }
    if (readReplayText(text, replay, error)) return true;
    // The message may quote words of the file, so it is escaped here, in one place for all the
    // failures of the parser.
    error = printable(error);
    return false;
}

bool readReplayFile(const std::string& path, Replay& replay, std::string& error)
{
    engine::UserFile file = engine::FileUtils::readUserFile(path, Replay::kFileSizeLimit);
    if (file.outcome != engine::UserFile::Outcome::Read) {
        error = "cannot read the replay " + path + ": " + file.reason(Replay::kFileSizeLimit);
        return false;
    }
    // The path is put in front after `readReplay` has escaped the message, so the path itself is
    // shown unchanged.
    if (readReplay(file.bytes, replay, error)) return true;
    error = path + ": " + error;
    return false;
}

namespace {

// Fills a local replay and moves it to the caller at the very end, so a failure at any point
// leaves `replay` as it was. The order is: kind of file, version, checksum, then the fields one by
// one.
bool readReplayText(const std::string& text, Replay& replay, std::string& error)
{
    Reader in(text);
    Replay r;
    std::string line;
    // Returns false so that a failing check can be written as `return fail(...)`. The line named
    // is the last one read.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(in.lineNumber()) + ": " + why;
        return false;
    };
    // The next line, as words, which must start with `key` and have `count` words after it.
    auto field = [&](const char* key, std::size_t count, std::vector<std::string>& w) {
        if (!in.line(line)) return fail(std::string("the file ends before its \"") + key + "\" line");
        w = words(line);
        // `words` gives at least one word, so `w[0]` is there even for an empty line. At most 40
        // characters of the line are quoted, to keep the message short.
        if (w[0] != key) return fail(std::string("expected \"") + key + "\", found \"" + line.substr(0, 40) + "\"");
        if (w.size() != count + 1) return fail(std::string("\"") + key + "\" takes " + std::to_string(count) + " values");
        return true;
    };

    // The first line decides whether this is a replay at all, and of which version.
    if (!in.line(line) || line.rfind(Replay::kMagic, 0) != 0) {
        error = "not a replay file (it does not start with \"" + std::string(Replay::kMagic) + "\")";
        return false;
    }
    // Tested before the version, which would otherwise carry the carriage return and be reported
    // as one that is not supported.
    if (!line.empty() && line.back() == '\r')
        return fail("the file has Windows line ends (CR LF); a replay's lines end with a line feed alone");
    // The space after the magic word stays in `version`, which is why the message below has none
    // before it. The version is judged before the checksum, so a replay of another version is
    // reported as that and not as damaged.
    const std::string version = line.substr(std::strlen(Replay::kMagic));
    if (version != " " + std::to_string(Replay::kFormatVersion)) {
        error = "replay format version" + version + " is not supported (this program reads version " +
                std::to_string(Replay::kFormatVersion) + ")";
        return false;
    }
    // Damage anywhere shows in the checksum, which is checked before anything else is believed.
    const std::size_t checkAt = text.rfind("\ncheck ");
    // The search runs from the end because the profile may contain such a line itself. The tag
    // with its newline is 7 characters, and 8 takes off the final newline too, leaving the 16
    // digits. That final newline is tested first, so the length cannot wrap round.
    std::uint64_t sum = 0;
    if (checkAt == std::string::npos || text.back() != '\n' ||
        !hex64(text.substr(checkAt + 7, text.size() - checkAt - 8), sum))
        return fail("the file is cut off or damaged (no checksum at its end)");
    // `checkAt + 1` takes in the newline before "check", as the writer did when it made the hash.
    if (sum != hashOf(text.substr(0, checkAt + 1))) return fail("the file is damaged (its checksum does not match)");

    std::vector<std::string> w;
    long long n = 0;
    double x = 0;
    BattlePlan& p = r.plan;
    if (!field("mode", 1, w)) return false;
    if (!readModeName(w[1], p.mode)) return fail("no battle mode \"" + w[1] + "\"");
    if (!field("stage", 1, w)) return false;
    if (!integer(w[1], 0, GameConfigData::kLevelCount - 1, n)) return fail("no stage " + w[1]);
    p.stage = static_cast<int>(n);
    if (!field("hits", 1, w)) return false;
    if (!integer(w[1], 0, 1 << 24, n)) return fail("hits out of range: " + w[1]);
    p.hits = static_cast<int>(n);
    if (!field("factors", 2, w)) return false;
    if (!decimal(w[1], 0.0, 100.0, x)) return fail("attack factor out of range: " + w[1]);
    p.attackFactor = static_cast<float>(x);
    if (!decimal(w[2], 0.0, 100.0, x)) return fail("score factor out of range: " + w[2]);
    p.scoreFactor = static_cast<float>(x);
    if (!field("pilot", 1, w)) return false;
    if (!readPilotName(w[1], p.pilot)) return fail("no pilot \"" + w[1] + "\"");
    if (!field("max-minutes", 1, w)) return false;
    // Must be above zero; being a double, it goes straight into the plan, where the two factors
    // above are narrowed to floats.
    if (!decimal(w[1], 1e-6, kMaxMinutes, p.maxMinutes)) return fail("max-minutes out of range: " + w[1]);
    if (!field("now", 1, w)) return false;
    if (!integer(w[1], 0, 1LL << 40, n)) return fail("clock out of range: " + w[1]);
    p.now = static_cast<long>(n);
    if (!field("craft", 7, w)) return false;
    // The order is that of the "craft" line, and `highest` runs parallel to it: a value added to
    // one belongs in the other, in the writer and in the two counts of 7. Each value may also be
    // -1.
    int* craft[] = {&p.craft.fighter, &p.craft.level, &p.craft.main, &p.craft.secondary,
                    &p.craft.wingmen, &p.craft.armour, &p.craft.star};
    const long long highest[] = {kFighterTypeCount - 1, 100, kWeaponLevelMax, kWeaponLevelMax,
                                 kWeaponLevelMax, kWeaponLevelMax, kFighterStarMax};
    for (int i = 0; i < 7; ++i) {
        if (!integer(w[i + 1], -1, highest[i], n)) return fail("craft value out of range: " + w[i + 1]);
        *craft[i] = static_cast<int>(n);
    }
    if (!field("profile", 1, w)) return false;
    if (!integer(w[1], 0, static_cast<long long>(kMaxProfileBytes), n)) return fail("profile size out of range");
    if (!in.block(static_cast<std::size_t>(n), r.profile)) return fail("the profile is cut off");

    // 60 frames a second for the longest time the plan allows, with 100000 frames to spare: 10
    // minutes give 36000 + 100000 = 136000.
    const long lastFrame = static_cast<long>(p.maxMinutes * 3600.0) + 100000;
    if (!field("frames", 1, w)) return false;
    long long frameLines = 0;
    // Every frame line takes at least one byte, so a count above the size of the text cannot be
    // true.
    if (!integer(w[1], 0, std::min<long long>(lastFrame, static_cast<long long>(text.size())), frameLines))
        return fail("frame count out of range");
    long frame = -1;
    for (long long i = 0; i < frameLines; ++i) {
        if (!in.line(line)) return fail("the file ends after " + std::to_string(i) + " of its frames");
        w = words(line);
        ReplayFrame f;
        // A step of at least 1 keeps the frame numbers strictly rising, which the player relies on
        // as it walks the list forward.
        if (!integer(w[0], 1, lastFrame, n) || frame + n > lastFrame) return fail("frame step out of range: " + w[0]);
        f.frame = frame = static_cast<long>(frame + n);
        std::size_t k = 1;
        while (k < w.size()) {
            const std::string& tag = w[k];
            // The last test is for a zero byte, which `strchr` would find at the end of "bmec".
            if (tag.size() == 1 && std::strchr("bmec", tag[0]) && tag[0]) {
                if (f.clockChanged || f.checked) return fail("a touch after the clock or the checkpoint");
                // A touch is four words, the letter, the id, x and y, so index `k + 3` must exist:
                // with `k` at 1 the line needs 5 words.
                if (k + 3 >= w.size()) return fail("a touch takes an id and a point");
                TouchInput t;
                t.phase = tag[0] == 'b' ? engine::TouchPhase::Began
                        : tag[0] == 'm' ? engine::TouchPhase::Moved
                        : tag[0] == 'e' ? engine::TouchPhase::Ended
                                        : engine::TouchPhase::Cancelled;
                double px = 0, py = 0;
                if (!integer(w[k + 1], 0, 1 << 20, n)) return fail("touch id out of range: " + w[k + 1]);
                t.id = static_cast<int>(n);
                if (!decimal(w[k + 2], -kMaxCoordinate, kMaxCoordinate, px) ||
                    !decimal(w[k + 3], -kMaxCoordinate, kMaxCoordinate, py))
                    return fail("touch point out of range");
                t.point = {static_cast<float>(px), static_cast<float>(py)};
                f.touches.push_back(t);
                k += 4;
            } else if (tag == "t" && k + 1 < w.size() && !f.clockChanged && !f.checked) {
                // A line has room for one clock offset, and it must come before the hash; a second
                // one, or one after the hash, falls through to the unreadable record below.
                if (!integer(w[k + 1], -kMaxClockOffset, kMaxClockOffset, n)) return fail("clock offset out of range");
                f.clockChanged = true;
                f.clockOffset = n;
                k += 2;
            } else if (tag == "h" && k + 1 < w.size() && !f.checked) {
                if (!hex64(w[k + 1], f.stateHash)) return fail("a state hash is 16 hexadecimal digits");
                f.checked = true;
                k += 2;
            } else {
                return fail("unreadable frame record \"" + tag.substr(0, 20) + "\"");
            }
        }
        // The recorder doesn't store such frames.
        if (f.touches.empty() && !f.clockChanged && !f.checked) return fail("a frame line with nothing in it");
        r.frames.push_back(std::move(f));
    }
    if (!field("end", 5, w)) return false;
    if (w[1] != "victory" && w[1] != "defeat" && w[1] != "timeout") return fail("no battle result \"" + w[1] + "\"");
    r.result = w[1];
    if (!integer(w[2], 0, lastFrame, n)) return fail("end frame out of range");
    r.endFrame = static_cast<long>(n);
    if (!integer(w[3], INT32_MIN, INT32_MAX, n)) return fail("score out of range");
    r.score = static_cast<int>(n);
    // The source may be asked for more frames than the battle counted, but not for fewer.
    if (!integer(w[4], 0, lastFrame, n) || n < r.endFrame) return fail("frames asked out of range");
    r.framesAsked = static_cast<long>(n);
    // `framesAsked` is one more than the last frame asked for, as frames count from 0, so input
    // must lie below it.
    if (!r.frames.empty() && r.frames.back().frame >= r.framesAsked) return fail("input past the battle's last frame");
    if (!hex64(w[5], r.endHash)) return fail("the end state hash is 16 hexadecimal digits");
    // The "end" line must stop exactly where the checksum line begins, so nothing can stand
    // between the two.
    if (in.offset() != checkAt + 1) return fail("unexpected text before the checksum");
    replay = std::move(r);
    error.clear();
    return true;
}

} // namespace

// --- the battle's state --------------------------------------------------------------------------

namespace {

NewGame* battleOf(engine::Scene* scene)
{
    // Null without a scene, without a child of that tag, or when the child is not a `NewGame`.
    return scene ? dynamic_cast<NewGame*>(scene->getChildByTag(NewGame::kTag)) : nullptr;
}

} // namespace

std::uint64_t battleStateHash(engine::Scene* scene) { return battleStateHash(battleOf(scene)); }

// Boils the battle down to one number to compare two runs by: the fighter, the clones, then the
// waves and each enemy in list order. Any change to what is hashed or in which order makes the
// hashes in stored replays differ. Without a battle or a fighter the result is 0.
std::uint64_t battleStateHash(NewGame* battle)
{
    if (!battle || !battle->getFighter()) return 0;
    Hasher h;
    Fighter* fighter = battle->getFighter();
    h.number(fighter->getLife());
    h.number(fighter->getArmour());
    h.number(fighter->getScore());
    h.number(fighter->getInvincibilityFrames());
    if (engine::Node* craft = fighter->getCraftLayout()) {
        h.real(craft->getPositionX());
        h.real(craft->getPositionY());
    }
    h.number(static_cast<long long>(battle->getCloneCount()));
    if (EnemyFactory* waves = battle->getEnemyFactory()) {
        h.number(waves->getWaveNumber());
        h.number(waves->getGroupCounter());
        for (const auto& enemy : waves->getAllEnemies()) {
            // The kind of enemy goes in as well, 2 for a boss, 1 for a middle one and 0 for the
            // rest, so two kinds with equal life and place still differ.
            h.number(dynamic_cast<EnemyBoss*>(enemy.get()) ? 2 : dynamic_cast<EnemyMiddle*>(enemy.get()) ? 1 : 0);
            h.number(enemy->getLife());
            if (engine::Node* sprite = enemy->getSprite()) {
                h.real(sprite->getPositionX());
                h.real(sprite->getPositionY());
            }
        }
    }
    return h.value;
}

// Remembers the battle of the running scene. When that scene holds none, the last one stays, so
// `state` still refers to it.
void BattleStateWatch::follow(engine::Scene* running)
{
    if (NewGame* battle = battleOf(running)) {
        if (battle != static_cast<NewGame*>(_battle.get())) _battle = battle;
    }
}

std::uint64_t BattleStateWatch::state() const { return battleStateHash(static_cast<NewGame*>(_battle.get())); }

// --- recording and playing -----------------------------------------------------------------------

namespace {

// How far the clock given to the battle is from the regular one for this frame, in microseconds.
// With 101 s 100000 against a regular 100 s 900000 it is 1000000 - 800000 = 200000.
long long clockOffsetOf(long start, long frame, const FrameInput& in)
{
    FrameInput regular;
    clockForFrame(start, frame, regular);
    return (static_cast<long long>(in.clockSeconds) - regular.clockSeconds) * 1000000LL +
           (in.clockMicroseconds - regular.clockMicroseconds);
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

} // namespace

// `replay` must have its plan before the first frame, because the clock offsets are measured from
// `plan.now`.
ReplayRecorder::ReplayRecorder(BattleInputSource& inner, Replay& replay) : _inner(inner), _replay(replay) {}

FrameInput ReplayRecorder::nextFrame(long frame, const BattleView& view)
{
    // Both the recorder and the player look up the battle and hash it before the frame's input is
    // returned, so the two hashes of a checkpoint belong to the same moment.
    _watch.follow(runningScene());
    FrameInput in = _inner.nextFrame(frame, view);
    ReplayFrame f;
    f.frame = frame;
    f.touches = in.touches;
    const long long offset = clockOffsetOf(_replay.plan.now, frame, in);
    // Stored when it changes, not on every frame; the player keeps the last offset until the next
    // one comes.
    if (offset != _offset) {
        f.clockChanged = true;
        f.clockOffset = _offset = offset;
    }
    // Frame 0 is a checkpoint too, so a different start shows at once.
    if (frame % Replay::kCheckpointFrames == 0) {
        f.checked = true;
        f.stateHash = _watch.state();
    }
    if (!f.touches.empty() || f.clockChanged || f.checked) _replay.frames.push_back(std::move(f));
    _asked = frame + 1;
    return in;
}

// To be called once the battle has run: the end hash is taken from the battle as it stands now.
void ReplayRecorder::finish(const BattleResult& result)
{
    _replay.result = result.result;
    _replay.endFrame = result.frames;
    _replay.score = result.score;
    _replay.framesAsked = _asked;
    _replay.endHash = _watch.state();
}

ReplayPlayer::ReplayPlayer(const Replay& replay) : _replay(replay) {}

FrameInput ReplayPlayer::nextFrame(long frame, const BattleView&)
{
    _watch.follow(runningScene());
    _asked = frame + 1;
    FrameInput in;
    // `_next` moves forward and doesn't go back, so frames must be asked for in rising order;
    // stored frames that were passed over are skipped.
    const auto& frames = _replay.frames;
    while (_next < frames.size() && frames[_next].frame < frame) ++_next;
    if (_next < frames.size() && frames[_next].frame == frame) {
        const ReplayFrame& f = frames[_next++];
        in.touches = f.touches;
        if (f.clockChanged) _offset = f.clockOffset;
        // The first difference is kept and later checkpoints are no longer compared, as the first
        // lies nearest to where the two battles parted.
        if (f.checked && _differentFrame < 0) {
            const std::uint64_t now = _watch.state();
            if (f.stateHash != now) {
                _differentFrame = frame;
                _expected = f.stateHash;
                _actual = now;
            }
        }
    }
    clockForFrame(_replay.plan.now, frame, in);
    const long long micros = static_cast<long long>(in.clockSeconds) * 1000000LL + in.clockMicroseconds + _offset;
    in.clockSeconds = static_cast<long>(micros / 1000000LL);
    in.clockMicroseconds = static_cast<long>(micros % 1000000LL);
    // In C++ the remainder takes the sign of the dividend. A total of -1 microsecond gives 0 s and
    // -1, which becomes -1 s and 999999.
    if (in.clockMicroseconds < 0) {
        in.clockMicroseconds += 1000000;
        --in.clockSeconds;
    }
    return in;
}

// Returns an empty string when the battles agree, else the first difference found. The checkpoints
// come before the result and the score because they tell at which frame the battles parted. Call
// it after the run, since it hashes the battle's present state.
std::string ReplayPlayer::compare(const BattleResult& result) const
{
    auto differs = [](const char* what, const std::string& expected, const std::string& actual) {
        return std::string(what) + ": the replay has " + expected + ", the battle played again " + actual;
    };
    if (!result.started()) return "the battle could not start: " + result.error;
    if (_differentFrame >= 0)
        return differs(("state at frame " + std::to_string(_differentFrame)).c_str(), hexText(_expected),
                       hexText(_actual));
    if (result.result != _replay.result) return differs("result", _replay.result, result.result);
    if (result.frames != _replay.endFrame)
        return differs("end frame", std::to_string(_replay.endFrame), std::to_string(result.frames));
    if (result.score != _replay.score) return differs("score", std::to_string(_replay.score), std::to_string(result.score));
    if (_asked != _replay.framesAsked)
        return differs("frames played", std::to_string(_replay.framesAsked), std::to_string(_asked));
    const std::uint64_t end = _watch.state();
    if (end != _replay.endHash) return differs("end state", hexText(_replay.endHash), hexText(end));
    return "";
}

BattleResult recordBattle(BattleRunner& runner, const BattlePlan& plan, const std::string& profile, Replay& replay,
                          BattleObserver::EventSink events)
{
    // Clears what an earlier recording left. `plan` and `profile` must not be parts of `replay`
    // itself, or they would be emptied here before they are copied.
    replay = Replay();
    replay.plan = plan;
    replay.profile = profile;
    // A refused profile ends it before any battle runs; `replay` then holds the plan and the
    // profile but no frames.
    if (!runner.setProfile(profile)) {
        BattleResult refused;
        refused.plan = plan;
        refused.error = "the profile is not a save document";
        return refused;
    }
    // The recorder keeps a reference to the pilot, so the pilot has to live through the whole run.
    Autopilot pilot = makePilot(plan);
    ReplayRecorder recorder(pilot, replay);
    BattleResult result = runner.run(plan, &recorder, std::move(events));
    recorder.finish(result);
    return result;
}

// Plays the replay with its own profile and plan, the recorded input taking the pilot's place, and
// returns what `compare` says: empty when all agrees.
std::string verifyReplay(BattleRunner& runner, const Replay& replay, BattleResult* played)
{
    if (!runner.setProfile(replay.profile)) return "the replay's profile is not a save document";
    ReplayPlayer player(replay);
    BattleResult result = runner.run(replay.plan, &player);
    // Compared before the result is moved out to `played`, which may be null.
    std::string difference = player.compare(result);
    if (played) *played = std::move(result);
    return difference;
}
