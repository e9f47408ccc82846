#pragma once

#include <string>

#include "engine/core/Math.h"
#include "framework/dialogs/ColorPicker.h"

namespace threefold {

class BattleUnit;
class SkillTarget;

// What the player sees and hears of a skill. Empty effect names show nothing.
class SkillDisplay {
public:
    static void JumpText(BattleUnit& unit, std::string text, ColorType color, bool isCritical = false);
    // A word such as "Dodge", by its language key.
    static void JumpWord(BattleUnit& unit, const std::string& key);
    static void FxAt(Vec2 pos, const std::string& fx);
    // On a unit's anchor, or on the ground for a cell.
    static void FxOn(const SkillTarget& target, const std::string& fx);
    static void Sound(const std::string& name);
};

}  // namespace threefold
