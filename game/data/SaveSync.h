#pragma once

#include <functional>

// What makes a written save last where the file system alone does not: a browser holds the page's
// files in memory and copies them to its persistent storage only when asked. The platform installs
// the hook; GameConfigData calls it after every save it wrote. Nothing is installed on the desktop.
//
// The guard answers whether this running copy still owns the profile (it holds the save folder's
// lock, or the page has not been taken over by another tab); GameConfigData asks it before every
// write and writes nothing once it answers false. With no guard installed every write may go.
class SaveSync {
public:
    using Hook = std::function<void()>;
    using Guard = std::function<bool()>;

    static void setHook(Hook hook);
    static void saved();

    static void setGuard(Guard guard);
    static bool mayWrite();
};
