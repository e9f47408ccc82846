#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "data/tables/SkillTables.h"
#include "engine/core/Delegate.h"
#include "skills/effects/EffectUse.h"

namespace threefold {

class MapGrids;

// What a kind of effect cannot work without. A use that lacks one of them is logged and skipped.
struct EffectNeeds {
    bool Unit = true;  // The target may not be a cell.
    bool Sender = false;
    size_t Params = 0;
    bool RelativeValue = false;
};

// One kind of thing that a skill does to a target. Objects are pooled: a use runs from Effect to Over, and keeps
// nothing from the use before.
class SkillEffectBase : public std::enable_shared_from_this<SkillEffectBase> {
public:
    static constexpr std::string_view KIND_PREFIX = "SkillEffect";

    Delegate<void(const std::shared_ptr<SkillEffectBase>&)> DelOver;
    SkillEffectType MyType = SkillEffectType::None;

    virtual ~SkillEffectBase() = default;

    // Starts after the row's delay.
    void Effect(EffectUse use);

protected:
    virtual EffectNeeds Needs() const { return {}; }
    // Must lead to exactly one Over, now or later.
    virtual void Start() = 0;
    virtual void Over() { DelOver(shared_from_this()); }

    // The next step of this use, for a timer or a tween. It is dropped with the scene.
    Action Step(std::function<void()> step);
    void After(float seconds, std::function<void()> step);
    // What the callbacks of this use belong to: a unit, and so the scene.
    const Object* Owner() const;

    const EffectUse& Use() const { return mUse; }
    const DataSkillEffect& Data() const { return *mUse.Data; }
    const SkillTarget& Target() const { return *mUse.Target; }
    BattleUnit& Receiver() const;
    BattleUnit& Sender() const;
    bool HasSender() const;
    static MapGrids& Map();
    int Param(size_t index, int fallback = 0) const;

    // The first parameter plus shares of the two units' attributes; the scale is that of the row's ratios.
    int RelativeValue(float scale) const;
    // The value at the use's input percent.
    int Scaled(int value) const;
    void ShowFx() const;

private:
    void StartIfValid();
    const char* FindFault() const;

    EffectUse mUse;
};

// An effect that is over as soon as it has been applied.
class InstantEffect : public SkillEffectBase {
    virtual void Apply() = 0;

    void Start() final {
        Apply();
        Over();
    }
};

}  // namespace threefold
