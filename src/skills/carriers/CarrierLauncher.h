#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tables/SkillEnums.h"
#include "skills/core/SkillTimer.h"
#include "skills/targets/SkillTarget.h"

namespace threefold {

class Node;
class SkillCarrierBase;
class SkillUnit;
struct DataSkillCarrier;

// Launches the carriers of one carrier row for a releaser: picks their targets and makes one carrier for each.
class CarrierLauncher : public Object {
public:
    using List = std::vector<std::unique_ptr<CarrierLauncher>>;

    // Without effect ids, or with a picker id of 0, the carrier's own apply.
    CarrierLauncher(SkillUnit& skill, const DataSkillCarrier& data, std::vector<int> effectIDs, int pickerID);
    // One launcher for each id that has a row.
    static List ForEach(SkillUnit& skill, const std::vector<int>& carrierIDs, const std::vector<int>& effectIDs,
                        int pickerID);
    // A single carrier that belongs to no launcher.
    static void LaunchAt(SkillUnit& skill, const DataSkillCarrier& data, const SkillTargetPtr& target);
    // Why carriers of the kind cannot be made from the template; empty when they can.
    static std::string TemplateFault(const Node* prototype, SkillCarrierType kind);

    void Launch();
    // Drops the spaced carriers that have not left yet.
    void Cancel();
    // Also destroys those of the last launch, and discards any that are still loading.
    void Abort();

private:
    SkillTargets PickTargets() const;
    void LaunchNext();
    void LaunchOnce(const SkillTargetPtr& target);

    SkillUnit& mSkill;
    const DataSkillCarrier& mDataCarrier;
    const std::vector<int> mEffectIDs;
    const int mTargetPicker;
    SkillTargets mTargets;  // Of a spaced launch.
    size_t mCurLaunchIdx = 0;
    SkillTimer mLaunchTimer;
    std::vector<Ref<SkillCarrierBase>> mCarriers;
    int mAbortCount = 0;
};

}  // namespace threefold
