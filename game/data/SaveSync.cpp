/*
 * Keeps one process-wide hook and calls it after a save, if one is installed.
 */
#include "game/data/SaveSync.h"

namespace {

SaveSync::Hook& installed()
{
    static SaveSync::Hook hook;
    return hook;
}

} // namespace

void SaveSync::setHook(Hook hook) { installed() = std::move(hook); }

void SaveSync::saved()
{
    if (installed()) installed()();
}
