#pragma once

#include <string_view>

namespace threefold {

class BattleUnit;

// What a mark does to its unit when it comes and goes. Most marks have no logic and are only asked for.
class MarkBase {
public:
    static constexpr std::string_view KIND_PREFIX = "Mark";

    virtual ~MarkBase() = default;

    void Init(BattleUnit& master) { mMaster = &master; }
    virtual void EnterMark() {}
    virtual void ExitMark() {}

protected:
    BattleUnit* mMaster = nullptr;  // Owns this object, through its MarkManager.
};

}  // namespace threefold
