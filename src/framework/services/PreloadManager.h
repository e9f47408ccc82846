#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

// Loads a list of assets into the resource cache, one after another. An empty name, or one that loads nothing,
// counts as done.
class PreloadUnit : public Object {
public:
    // Starts over on a new list; a load of the previous list that is still under way is not counted.
    void PreloadList(std::vector<std::string> resNames, Delegate<void(const std::string&)> nameDone,
                     bool persistentLoad = false);
    // The load under way still completes and is reported.
    void StopLoading() { mIsLoading = false; }
    int LoadedCount() const { return static_cast<int>(mLoadedCount); }

private:
    void LoadNext();
    void OnLoaded();

    Delegate<void(const std::string&)> mDelDone;
    std::vector<std::string> mResNames;
    std::size_t mLoadedCount = 0;
    bool mPersistentLoad = false;
    bool mIsLoading = false;
};

// Loads one list at a time, through several units side by side.
class PreloadManager : public Module<PreloadManager> {
public:
    static constexpr std::size_t MAX_UNIT_COUNT = 10;

    void Init() override { InitDone(); }

    // `progress` gets the share done after each name. A list that is empty or all cached is done inside the call.
    void PreloadList(const std::vector<std::string>& resNames, Action done, Delegate<void(float)> progress = {},
                     bool persistentLoad = false);

private:
    void OnUnitDone(const std::string& name);

    Delegate<void(float)> mDelProgress;
    Action mDelDone;
    std::size_t mLoadedCount = 0;
    std::size_t mTotalCount = 0;
    std::vector<std::shared_ptr<PreloadUnit>> mUnits;
};

}  // namespace threefold
