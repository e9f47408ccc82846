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
    void OnResDone(const std::string& name) { mCompleteResList.insert(name); }
    void OnSpriteDone(const std::string& name) { mCompleteSpriteList.insert(name); }

    std::vector<std::string> mPreloadResList, mPreloadSpriteList;
    std::set<std::string> mCompleteResList, mCompleteSpriteList;
    // The two lists load side by side.
    PreloadUnit mResPreloadUnit, mSpritePreloadUnit;
};

}  // namespace threefold
