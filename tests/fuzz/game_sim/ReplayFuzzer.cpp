// Any bytes either read as a replay or are refused with a message; what reads writes back to a
// text that reads again the same. Each input is also tried with its checksum made to fit, so the
// fields behind the checksum get fuzzed too.
#include "game/sim/Replay.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void tryReading(const std::string& text)
{
    Replay replay;
    std::string error;
    if (!readReplay(text, replay, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a replay was refused without a message\n");
            std::abort();
        }
        return;
    }
    const std::string written = writeReplay(replay);
    Replay again;
    if (!readReplay(written, again, error) || writeReplay(again) != written) {
        std::fprintf(stderr, "a replay read did not write back and read again the same: %s\n", error.c_str());
        std::abort();
    }
}

// The text up to its last "check " line, with the checksum of what comes before it.
std::string resigned(const std::string& text)
{
    const std::size_t at = text.rfind("\ncheck ");
    if (at == std::string::npos) return "";
    const std::string body = text.substr(0, at + 1);
    std::uint64_t sum = 14695981039346656037ULL;
    for (unsigned char c : body) sum = (sum ^ c) * 1099511628211ULL;
    char line[40];
    std::snprintf(line, sizeof line, "check %016" PRIx64 "\n", sum);
    return body + line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    tryReading(text);
    const std::string fitted = resigned(text);
    if (!fitted.empty() && fitted != text) tryReading(fitted);
    return 0;
}
