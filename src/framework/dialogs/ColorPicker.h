#pragma once

#include "battle/BattleTypes.h"
#include "engine/core/Color.h"

namespace threefold {

enum class ColorType { Normal, PlayerHit, PhysicalDamage, MagicalDamage, RealDamage, Heal, MpChange };

// The colours of floating combat numbers.
class ColorPicker {
public:
    static constexpr Color PLAYER_HIT = Color::FromBytes(0xFF, 0x59, 0x3F);
    static constexpr Color PHYSICAL_DMG = Color::FromBytes(0xFF, 0xCA, 0x2C);
    static constexpr Color MAGICAL_DMG = Color::FromBytes(0x41, 0xC7, 0xFF);
    static constexpr Color HEAL = Color::FromBytes(0x47, 0xEA, 0x5E);

    // `camp` is that of the unit that the number is about: all damage to the player's side looks the same.
    static constexpr Color GetColor(ColorType type, BattleCamp camp) {
        const bool hitsPlayer = camp == BattleCamp::Player;
        switch (type) {
            case ColorType::PlayerHit:
                return PLAYER_HIT;
            case ColorType::PhysicalDamage:
                return hitsPlayer ? PLAYER_HIT : PHYSICAL_DMG;
            case ColorType::MagicalDamage:
                return hitsPlayer ? PLAYER_HIT : MAGICAL_DMG;
            case ColorType::RealDamage:
                return hitsPlayer ? PLAYER_HIT : Color::White();
            case ColorType::Heal:
                return HEAL;
            case ColorType::MpChange:
                return {0, 1, 1, 1};
            default:
                return Color::White();
        }
    }
};

}  // namespace threefold
