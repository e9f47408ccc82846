#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/kernel/Singletons.h"
#include "framework/services/PreloadManager.h"

namespace threefold {

// Fills the resource cache with every battle template and every icon, a little each frame, while the player is busy
// with something else.
class AutoPreloadManager : public D_MonoSingleton<AutoPreloadManager> {
public:
    // Goes on with the names that are not done yet.
    void StartLoading();
    void StopLoading();

protected:
    void Initialize() override;

private:
    // One list, loaded beside the other.
    struct Backlog : Object {
        std::vector<std::string> Names;
        std::set<std::string> Complete;
        PreloadUnit Unit;

        void Resume();
    };

    Backlog mResources;
    Backlog mSprites;
};

}  // namespace threefold
