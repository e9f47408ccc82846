#pragma once

#include <map>
#include <memory>
#include <queue>
#include <vector>

#include "data/tables/SkillEnums.h"
#include "framework/kernel/Singletons.h"
#include "skills/effects/EffectUse.h"

namespace threefold {

class EffectLedger;
class SkillEffectBase;

// The one way from effect ids to running effects. What has to be taken back later is sent through an EffectLedger.
class EffectSender : public NormalSingleton<EffectSender> {
public:
    // Each effect picks its own targets around the reference, which may be null.
    void Send(const std::vector<int>& effectIDs, SkillUnit* skill, const SkillTargetPtr& reference,
              int inputPercent = 100, bool isReverse = false);
    void SendDirectlyToUnit(const std::vector<int>& effectIDs, SkillUnit* skill, BattleUnit& receiver,
                            int inputPercent = 100, bool isReverse = false);
    // Runs a row as another kind than its own.
    void DeliverEffect(SkillEffectType kind, EffectUse use) { MakeEffect(kind, std::move(use), nullptr); }

private:
    friend class EffectLedger;
    // An effect in use is held by whatever it waits for, so one that a scene change cuts off is simply freed.
    using Effect = std::shared_ptr<SkillEffectBase>;

    // The pattern lacks only its row.
    void SendAround(const std::vector<int>& effectIDs, const EffectUse& pattern, EffectLedger* ledger);
    void SendTo(const std::vector<int>& effectIDs, const EffectUse& pattern, EffectLedger* ledger);
    void MakeEffect(SkillEffectType kind, EffectUse use, EffectLedger* ledger);
    void Reverse(EffectUse use);
    Effect GetEffect(SkillEffectType kind);

    std::map<SkillEffectType, std::queue<Effect>> mEffectPool;
};

}  // namespace threefold
