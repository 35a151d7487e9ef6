#pragma once

#include <functional>

// What makes a written save last where the file system alone does not: a browser holds the page's
// files in memory and copies them to its persistent storage only when asked. The platform installs
// the hook; GameConfigData calls it after every save it wrote. Nothing is installed on the desktop.
class SaveSync {
public:
    using Hook = std::function<void()>;

    static void setHook(Hook hook);
    static void saved();
};
