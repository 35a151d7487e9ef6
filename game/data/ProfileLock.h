#pragma once

#include <string>

// One running copy of the game owns a save folder at a time: every program that may write the
// save takes the folder's lock first (a lock file beside the save, released by the system when
// the process ends) and installs the save guard, so a copy that ever loses the lock (its lock file
// removed or replaced, letting another copy in) writes nothing after. Tools that only read the
// save take no lock.
namespace ProfileLock {

inline constexpr const char* kLockFileName = "profile.lock";

enum class Outcome { Held, InUse, Failed };

// Takes the lock on `folder` for the rest of the process. InUse: another copy holds it, and this
// program should say so (inUse) and end. Failed: the lock cannot be made (say, a read-only
// folder); that was logged, and the run goes on saving nothing.
Outcome take(const std::string& folder);

// The one line a program says when another copy owns the profile, without the program's name.
std::string inUse(const std::string& folder);

// Lets the lock go and takes the guard out (for tests that take it more than once).
void release();

} // namespace ProfileLock
