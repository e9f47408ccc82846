#pragma once

namespace threefold {

// The page of cheats and tools of a debug build.
class DebugOptions {
public:
    // Starts the debug panel with this page on it.
    static void Install();
};

}  // namespace threefold
