#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How a whole number read from text fared.
enum class NumberReading { Ok, NotANumber, OutOfRange };

// Reads `text` as a whole number in [min, max]: an optional sign and decimal digits, nothing else
// (no spaces, no "12abc", no "3.7"); a value beyond the range is refused, never wrapped.
NumberReading readInteger(const std::string& text, long long min, long long max, long long& out);
// Reads all of `text` as a finite decimal number ("1.5", "2e3"); "", "1.5x", "inf", "nan" and values
// beyond a double are not numbers. Ranges are the caller's: they differ in their open ends.
NumberReading readReal(const std::string& text, double& out);

// A program's command line: options declared once, then read from argv. Every option takes
// `--name VALUE` and `--name=VALUE` alike; `--help` (or `-h`) anywhere asks for the help, which is
// built from the declarations, one line per option; `--` ends the options. Parsing never prints or
// exits: the caller decides (usually through exitStatus()).
class CommandLine {
public:
    enum class Outcome { Run, Help, UsageError };

    // Gets the option's values (as many as it declared names for); answers "" when they are
    // good, or else what is wrong with them (it becomes the usage error).
    using Handler = std::function<std::string(const std::vector<std::string>& values)>;

    // `program` is the name shown in messages; `summary` is the help's first line after the usage.
    CommandLine(std::string program, std::string summary);

    // The general form: `valueNames` ("FILE"; "X", "Y"; none for a flag) are shown in the help.
    void addOption(const std::string& name, std::vector<std::string> valueNames, const std::string& help,
                   Handler handler);
    void addFlag(const std::string& name, const std::string& help, bool& target);
    void addText(const std::string& name, const std::string& valueName, const std::string& help,
                 std::string& target);
    // May be given many times; each value is appended.
    void addTextList(const std::string& name, const std::string& valueName, const std::string& help,
                     std::vector<std::string>& target);
    void addInteger(const std::string& name, const std::string& valueName, const std::string& help,
                    long long min, long long max, long long& target);
    void addInteger(const std::string& name, const std::string& valueName, const std::string& help, int min,
                    int max, int& target);
    // "WxH": two whole numbers in [min, max] joined by 'x'.
    void addSize(const std::string& name, const std::string& help, int min, int max, int& width, int& height);
    // A word that is not an option, taken in the order declared.
    void addArgument(const std::string& valueName, const std::string& help, std::string& target,
                     bool required = true);

    Outcome parse(int argc, const char* const* argv);
    // For rules between options, checked after parse(): records `message` as the usage error.
    Outcome fail(const std::string& message);

    // Whether the last parse() saw the option (by its name, "--png").
    bool given(const std::string& name) const;
    // The usage error, "" otherwise.
    const std::string& error() const { return _error; }
    const std::string& program() const { return _program; }
    std::string usage() const;
    std::string help() const;

    // For main(): prints the help (standard output) or the usage error with the usage line
    // (standard error) and answers the exit status (0, 2); nothing when the program should run.
    std::optional<int> exitStatus(Outcome outcome) const;

private:
    struct Option {
        std::string name;
        std::vector<std::string> valueNames;
        std::string help;
        Handler handler;
    };
    struct Argument {
        std::string valueName;
        std::string help;
        std::string* target;
        bool required;
    };

    const Option* find(const std::string& name) const;
    Outcome takeOption(int argc, const char* const* argv, int& i);

    std::string _program;
    std::string _summary;
    std::vector<Option> _options;
    std::vector<Argument> _arguments;
    std::vector<std::string> _given;
    std::string _error;
};

} // namespace engine
