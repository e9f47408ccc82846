/*
 * Passes text, effects and sounds on to the unit's own managers or to BQUtils, choosing the text
 * colour by camp and dropping nameless ground effects and sounds.
 */
#include "skills/core/SkillDisplay.h"

#include "battle/unit/BattleUnit.h"
#include "framework/helpers/BQUtils.h"
#include "skills/targets/SkillTarget.h"

namespace threefold {

void SkillDisplay::JumpText(BattleUnit& unit, std::string text, ColorType color, bool isCritical) {
    unit.UnitJumpTextMgr().AddOne(std::move(text), ColorPicker::GetColor(color, unit.Camp), isCritical);
}

void SkillDisplay::JumpWord(BattleUnit& unit, const std::string& key) {
    JumpText(unit, BQUtils::GetLangTxt(key), ColorType::Normal);
}

void SkillDisplay::FxAt(Vec2 pos, const std::string& fx) {
    if (!fx.empty()) BQUtils::InitFromRes(fx, pos);
}

void SkillDisplay::FxOn(const SkillTarget& target, const std::string& fx) {
    // A unit takes precedence over a cell. A target that is neither shows nothing, so callers need
    // no check of their own.
    if (BattleUnit* unit = target.Unit()) {
        unit->UnitFxMgr().AddInstantFx(fx);
    } else if (target.IsCoord) {
        FxAt(target.Pos(), fx);
    }
}

void SkillDisplay::Sound(const std::string& name) {
    // Even a sound without a name would start the throttle window and swallow the next real one.
    if (!name.empty()) BQUtils::PlaySound(name);
}

}  // namespace threefold
