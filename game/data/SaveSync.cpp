/*
 * Keeps one save hook and one write guard for the whole program in function-local statics, built
 * on first use; an empty hook is skipped.
 */
#include "game/data/SaveSync.h"

namespace {

SaveSync::Hook& installed()
{
    static SaveSync::Hook hook;
    return hook;
}

SaveSync::Guard& guard()
{
    static SaveSync::Guard installed;
    return installed;
}

} // namespace

void SaveSync::setHook(Hook hook) { installed() = std::move(hook); }

void SaveSync::saved()
{
    if (installed()) installed()();
}

void SaveSync::setGuard(Guard installed) { guard() = std::move(installed); }

bool SaveSync::mayWrite() { return !guard() || guard()(); }
