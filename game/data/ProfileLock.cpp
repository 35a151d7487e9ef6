/*
 * Ties permission to write the save to ownership of one folder lock. take() acquires the lock and
 * installs a guard in SaveSync, which asks stillHeld() whenever it is called; release() undoes
 * both. An InUse result installs no guard, so the caller has to end.
 */
#include "game/data/ProfileLock.h"

#include "game/data/SaveSync.h"

#include "engine/core/Log.h"
#include "engine/platform/FolderLock.h"

namespace ProfileLock {

namespace {

engine::FolderLock& lock()
{
    static engine::FolderLock held;
    return held;
}

} // namespace

Outcome take(const std::string& folder)
{
    engine::FolderLock& held = lock();
    switch (held.acquire(folder, kLockFileName)) {
    case engine::FolderLock::Outcome::InUse: return Outcome::InUse;
    case engine::FolderLock::Outcome::Failed:
        // Without the lock another copy could write at the same time: this one writes nothing.
        NG_LOG_ERROR("the save folder cannot be locked, %s: this run saves nothing", held.error().c_str());
        SaveSync::setGuard([] { return false; });
        return Outcome::Failed;
    case engine::FolderLock::Outcome::Held: break;
    }
    // The warned flag lives in the closure, so the loss is logged once while later calls go on
    // being refused.
    SaveSync::setGuard([warned = false]() mutable {
        if (lock().stillHeld()) return true;
        if (!warned)
            NG_LOG_ERROR("the save folder's lock %s was removed or replaced: another copy of the game may own "
                         "the profile now, so this one saves nothing more",
                         lock().path().c_str());
        warned = true;
        return false;
    });
    return Outcome::Held;
}

std::string inUse(const std::string& folder)
{
    return "the profile in " + folder + " is in use by another running copy of the game";
}

void release()
{
    // The guard goes first: left in place, it would report the released lock as lost.
    SaveSync::setGuard(nullptr);
    lock().release();
}

} // namespace ProfileLock
