/*
 * Deals a list out over units that load side by side and adds up their reports until the total is
 * reached. A unit asks ResourceManager for one name, and OnLoaded reports it and asks for the
 * next. Cached names are answered inside the call, so a whole list can finish before PreloadList
 * returns.
 */
#include "framework/services/PreloadManager.h"

#include "engine/scene/ComponentClass.h"
#include "framework/services/ResourceManager.h"

namespace threefold {

REGISTER_COMPONENT(PreloadManager)

void PreloadUnit::PreloadList(std::vector<std::string> resNames, Delegate<void(const std::string&)> nameDone,
                              bool persistentLoad) {
    RenewLifetime();
    mDelDone = std::move(nameDone);
    mResNames = std::move(resNames);
    mPersistentLoad = persistentLoad;
    mLoadedCount = 0;
    mIsLoading = true;
    LoadNext();
}

void PreloadUnit::LoadNext() {
    if (!mIsLoading || mLoadedCount >= mResNames.size()) return;
    const std::string name = mResNames[mLoadedCount];
    // ResourceManager never calls back for an empty name, so it is counted here; otherwise the
    // unit would stop at it.
    if (name.empty()) return OnLoaded();
    ResourceManager::Instance().LoadResAsync<Asset>(name, {this, [this](const Asset*) { OnLoaded(); }},
                                                    mPersistentLoad);
}

void PreloadUnit::OnLoaded() {
    // The callback may give this unit another list, or be the end of it.
    const Ref<PreloadUnit> self = this;
    // The name is copied and the count raised before the callback runs, since the callback may
    // replace the list.
    mDelDone(std::string(mResNames[mLoadedCount++]));
    if (self) LoadNext();
}

void PreloadManager::PreloadList(const std::vector<std::string>& resNames, Action done, Delegate<void(float)> progress,
                                 bool persistentLoad) {
    mDelDone = std::move(done);
    mDelProgress = std::move(progress);
    mLoadedCount = 0;
    mTotalCount = resNames.size();
    mUnits.clear();
    // Without names no unit would ever report, so the end is called from here.
    if (resNames.empty()) return mDelDone.Take()();

    std::vector<std::vector<std::string>> shares(std::min(resNames.size(), MAX_UNIT_COUNT));
    // Names are dealt in turn: of 12 names, the first two units get two each and the other eight
    // get one.
    for (std::size_t i = 0; i < resNames.size(); ++i) shares[i % MAX_UNIT_COUNT].push_back(resNames[i]);
    for (auto& share : shares) {
        // Held here as well, because the last unit may finish this list and start the next inside the call.
        const auto unit = mUnits.emplace_back(std::make_shared<PreloadUnit>());
        unit->PreloadList(std::move(share), {this, &PreloadManager::OnUnitDone}, persistentLoad);
    }
}

void PreloadManager::OnUnitDone(const std::string& /*name*/) {
    ++mLoadedCount;
    mDelProgress(static_cast<float>(mLoadedCount) / static_cast<float>(mTotalCount));
    if (mLoadedCount == mTotalCount) mDelDone.Take()();
}

}  // namespace threefold
