/*
 * Turns argv into values written straight into the caller's variables. The typed add functions
 * wrap a variable in a handler that checks the words and stores the result, and they all register
 * through addOption. parse() first looks for a help request, then walks the words in order,
 * handing option words to takeOption() and the others to the declared arguments. Problems come
 * back as text and end up in the stored error, which exitStatus() prints. Declarations must come
 * before parse(), and the variables they name must outlive it, because only references and
 * pointers to them are kept.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

// `out` is written only on Ok, so callers can pass a variable that already holds its default. "+5"
// and "-5" pass the sign test, while "-", "+-5" and "" do not.
NumberReading readInteger(const std::string& text, long long min, long long max, long long& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus but no plus; a sign must be followed by a digit.
    if (first != last && (*first == '+' || *first == '-') && first + 1 != last &&
        std::isdigit(static_cast<unsigned char>(first[1])))
        first += *first == '+' ? 1 : 0;
    else if (first == last || !std::isdigit(static_cast<unsigned char>(*first)))
        return NumberReading::NotANumber;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Trailing text is tested before the range, so a number too long for a long long but followed
    // by a letter is reported as not a number, not as out of range.
    if (error == std::errc::invalid_argument || end != last) return NumberReading::NotANumber;
    if (error == std::errc::result_out_of_range || value < min || value > max) return NumberReading::OutOfRange;
    out = value;
    return NumberReading::Ok;
}

NumberReading readReal(const std::string& text, double& out)
{
    if (text.empty()) return NumberReading::NotANumber;
    char* end = nullptr;
    // strtod sets errno on failure but does not clear it on success, so a stale value would reject
    // a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // When nothing can be converted, `end` stays at the start of the text, so "abc" fails on its
    // 'a'. Empty text would pass this test, hence the check at the top.
    if (*end != '\0' || errno != 0 || !std::isfinite(value)) return NumberReading::NotANumber;
    out = value;
    return NumberReading::Ok;
}

namespace {

std::string rangeText(long long min, long long max)
{
    return "(" + std::to_string(min) + " to " + std::to_string(max) + ")";
}

// "" when `text` is a whole number in range, else the complaint for option `name`.
std::string checkInteger(const std::string& name, const std::string& text, long long min, long long max,
                         long long& out)
{
    switch (readInteger(text, min, max, out)) {
    case NumberReading::Ok: return {};
    case NumberReading::NotANumber: return name + ": \"" + text + "\" is not a whole number";
    case NumberReading::OutOfRange: return name + ": " + text + " is out of range " + rangeText(min, max);
    }
    // Not reached for the three enumerators; it gives the function a result after the switch.
    return name + ": bad number";
}

// A lone "-" counts as an ordinary word. A negative number such as "-5" counts as an option word
// here, so as a positional argument it has to follow "--".
bool isOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// As a value: a negative number ("--at -10 20") is a value, a word like "--frames" is not.
bool looksLikeOption(const std::string& word)
{
    // word[1] exists because isOptionWord() has already required two characters.
    return isOptionWord(word) && !std::isdigit(static_cast<unsigned char>(word[1]));
}

} // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary))
{
}

// Names are not checked for duplicates: find() returns the first match, so a second declaration of
// a name would show in the help but not be reached.
void CommandLine::addOption(const std::string& name, std::vector<std::string> valueNames, const std::string& help,
                            Handler handler)
{
    _options.push_back({name, std::move(valueNames), help, std::move(handler)});
}

void CommandLine::addFlag(const std::string& name, const std::string& help, bool& target)
{
    addOption(name, {}, help, [&target](const std::vector<std::string>&) {
        target = true;
        return std::string();
    });
}

void CommandLine::addText(const std::string& name, const std::string& valueName, const std::string& help,
                          std::string& target)
{
    addOption(name, {valueName}, help, [&target](const std::vector<std::string>& values) {
        target = values[0];
        return std::string();
    });
}

void CommandLine::addTextList(const std::string& name, const std::string& valueName, const std::string& help,
                              std::vector<std::string>& target)
{
    addOption(name, {valueName}, help, [&target](const std::vector<std::string>& values) {
        target.push_back(values[0]);
        return std::string();
    });
}

void CommandLine::addInteger(const std::string& name, const std::string& valueName, const std::string& help,
                             long long min, long long max, long long& target)
{
    // The target goes in directly as the output, so a refused value leaves it as it was.
    addOption(name, {valueName}, help, [name, min, max, &target](const std::vector<std::string>& values) {
        return checkInteger(name, values[0], min, max, target);
    });
}

void CommandLine::addInteger(const std::string& name, const std::string& valueName, const std::string& help,
                             int min, int max, int& target)
{
    addOption(name, {valueName}, help, [name, min, max, &target](const std::vector<std::string>& values) {
        long long value = 0;
        std::string problem = checkInteger(name, values[0], min, max, value);
        // The cast cannot lose anything: min and max are ints and the value lies between them.
        if (problem.empty()) target = int(value);
        return problem;
    });
}

void CommandLine::addSize(const std::string& name, const std::string& help, int min, int max, int& width,
                          int& height)
{
    addOption(name, {"WxH"}, help, [name, min, max, &width, &height](const std::vector<std::string>& values) {
        const std::string& text = values[0];
        // Splits at the first cross: "1280x720" gives "1280" and "720". In "1x2x3" the second part
        // is "2x3", which is refused as not a number, as is the empty part of "10x".
        const std::size_t cross = text.find_first_of("xX");
        long long w = 0, h = 0;
        if (cross == std::string::npos) return name + ": \"" + text + "\" is not a size WxH";
        const NumberReading rw = readInteger(text.substr(0, cross), min, max, w);
        const NumberReading rh = readInteger(text.substr(cross + 1), min, max, h);
        if (rw == NumberReading::NotANumber || rh == NumberReading::NotANumber)
            return name + ": \"" + text + "\" is not a size WxH";
        if (rw == NumberReading::OutOfRange || rh == NumberReading::OutOfRange)
            return name + ": " + text + " is out of range (each side " + std::to_string(min) + " to " +
                   std::to_string(max) + ")";
        // Both sides are stored only after both have passed, so a bad height does not leave a new
        // width behind.
        width = int(w);
        height = int(h);
        return std::string();
    });
}

// Words fill the arguments in declaration order whether required or not, so optional ones belong
// last. With an optional one first, a single word would go to it and the required one would be
// reported missing.
void CommandLine::addArgument(const std::string& valueName, const std::string& help, std::string& target,
                              bool required)
{
    _arguments.push_back({valueName, help, &target, required});
}

// The pointer refers into _options and is good only until another option is added.
const CommandLine::Option* CommandLine::find(const std::string& name) const
{
    for (const Option& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

// Returns the outcome so that callers can write `return fail(...)`. That returned value is what
// exitStatus() needs, since only the message is stored. parse() clears the message when it starts.
CommandLine::Outcome CommandLine::fail(const std::string& message)
{
    _error = message;
    return Outcome::UsageError;
}

// `i` enters at the option word and leaves at the last word consumed, so the loop in parse() steps
// on to the next unread one.
CommandLine::Outcome CommandLine::takeOption(int argc, const char* const* argv, int& i)
{
    const std::string word = argv[i];
    // Only the first '=' separates, so "--out=a=b" gives the value "a=b". Without one, substr() up
    // to npos keeps the whole word as the name.
    const std::size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const Option* option = find(name);
    if (!option) return fail("unknown option " + name);

    std::vector<std::string> values;
    if (equals != std::string::npos) {
        if (option->valueNames.empty()) return fail(name + " takes no value");
        values.push_back(word.substr(equals + 1));
    }
    // A value after '=' counts as the first, and the rest come from the following words: an option
    // with two values accepts "--at=10 20".
    while (values.size() < option->valueNames.size()) {
        // A following option is not taken as a value: "--png --frames 3" lacks the file name.
        if (i + 1 >= argc || looksLikeOption(argv[i + 1])) break;
        values.push_back(argv[++i]);
    }
    // Empty values count as missing, so "--png=" is refused here and handlers do not have to deal
    // with "".
    const bool complete = values.size() == option->valueNames.size() &&
                          std::none_of(values.begin(), values.end(), [](const std::string& v) { return v.empty(); });
    if (!complete) {
        std::string names;
        for (const std::string& valueName : option->valueNames) names += (names.empty() ? "" : " ") + valueName;
        return fail(name + " needs " + (option->valueNames.size() > 1 ? "values " : "a value ") + names);
    }
    // The name is recorded as given only after its handler accepted the values.
    if (std::string problem = option->handler(values); !problem.empty()) return fail(problem);
    _given.push_back(name);
    return Outcome::Run;
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv)
{
    _given.clear();
    _error.clear();
    // Help is looked for in a pass of its own, before any handler runs, so it wins over errors
    // elsewhere on the line and leaves the targets untouched. Words after "--" are not searched.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--") break;
        if (word == "--help" || word == "-h") return Outcome::Help;
    }
    std::size_t nextArgument = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Only the first "--" is swallowed; a later one is an ordinary word.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isOptionWord(word)) {
            // Handlers take effect as the words are read, so an error further on does not undo
            // targets already set.
            if (takeOption(argc, argv, i) == Outcome::UsageError) return Outcome::UsageError;
        } else if (nextArgument < _arguments.size()) {
            *_arguments[nextArgument++].target = word;
        } else {
            return fail("unexpected argument \"" + word + "\"");
        }
    }
    // Arguments fill in order, so those from nextArgument on got no word. Optional ones among them
    // keep the value their target had.
    for (std::size_t a = nextArgument; a < _arguments.size(); ++a)
        if (_arguments[a].required) return fail("missing " + _arguments[a].valueName);
    return Outcome::Run;
}

bool CommandLine::given(const std::string& name) const
{
    return std::find(_given.begin(), _given.end(), name) != _given.end();
}

std::string CommandLine::usage() const
{
    std::string line = "usage: " + _program + (_options.empty() ? "" : " [options]");
    for (const Argument& argument : _arguments)
        line += argument.required ? " " + argument.valueName : " [" + argument.valueName + "]";
    return line;
}

std::string CommandLine::help() const
{
    struct Row {
        std::string left, right;
    };
    std::vector<Row> arguments, options;
    for (const Argument& argument : _arguments) arguments.push_back({argument.valueName, argument.help});
    for (const Option& option : _options) {
        std::string left = option.name;
        for (const std::string& valueName : option.valueNames) left += " " + valueName;
        options.push_back({left, option.help});
    }
    // Added by hand because parse() handles help itself and it is not in _options.
    options.push_back({"--help, -h", "print this help and exit"});

    // One width for both tables keeps the descriptions in a single column.
    std::size_t width = 0;
    for (const auto* rows : {&arguments, &options})
        for (const Row& row : *rows) width = std::max(width, row.left.size());
    auto table = [width](const std::vector<Row>& rows) {
        std::string text;
        // `width` is the longest left side, so the subtraction cannot go below zero. With a width
        // of 10, "--png" (5) is followed by 7 spaces.
        for (const Row& row : rows)
            text += "  " + row.left + std::string(width - row.left.size() + 2, ' ') + row.right + "\n";
        return text;
    };
    std::string text = usage() + "\n" + _summary + "\n";
    if (!arguments.empty()) text += "\narguments:\n" + table(arguments);
    text += "\noptions:\n" + table(options);
    return text;
}

std::optional<int> CommandLine::exitStatus(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Run: return std::nullopt;
    case Outcome::Help: std::fputs(help().c_str(), stdout); return 0;
    case Outcome::UsageError:
        std::fprintf(stderr, "%s: %s\n%s (--help lists the options)\n", _program.c_str(), _error.c_str(),
                     usage().c_str());
        return 2;
    }
    return 2;
}

} // namespace engine
