#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/SkillEnums.h"
#include "skills/effects/EffectUse.h"

namespace threefold {

// Applies the marks, lasting visuals and effects of a buff, a channel or an aura, and remembers each, so that Undo
// takes back exactly what took hold: no chance is rolled again, no immunity tested, no target picked.
//
// Applying one thing can end the whole, by killing the holder. An undone ledger therefore accepts nothing more.
class EffectLedger {
public:
    void AddMarks(BattleUnit& unit, const std::vector<MarkType>& marks);
    void AddFx(BattleUnit& unit, const std::string& fx, bool rotate = false, Vec2 dir = {});
    void Send(const std::vector<int>& effectIDs, SkillUnit* skill, const SkillTargetPtr& reference);
    void SendDirectlyToUnit(const std::vector<int>& effectIDs, SkillUnit* skill, BattleUnit& receiver);

    void Undo();
    bool IsUndone() const { return mIsUndone; }

private:
    friend class EffectSender;

    void Record(EffectUse& use);

    std::vector<std::pair<Ref<BattleUnit>, MarkType>> mMarks;
    std::vector<std::pair<Ref<BattleUnit>, std::string>> mFxes;
    std::vector<EffectUse> mUses;
    bool mIsUndone = false;
};

}  // namespace threefold
