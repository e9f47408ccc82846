/*
 * Gathers the shared names, values, layer numbers and event keys under one type, so that callers
 * spell none of them out themselves. The text getters differ in their key pattern alone and pass
 * through one private helper, whereas the sprite getters return a name without any language
 * lookup. Nothing here holds state, so the order of calls does not matter.
 */
#pragma once

#include <string>
#include <string_view>

#include "data/tables/AttrName.h"
#include "data/tables/GameEnums.h"
#include "data/tables/SkillEnums.h"
#include "engine/core/Color.h"
#include "framework/kernel/EventManager.h"

namespace threefold {

// The vocabulary that screens and rules share.
struct Const {
    // The localised texts and the sprite names that belong to an id.
    class Name {
    public:
        // The getters below hand Text a pattern whose {0} takes the id: 12 gives the key
        // HeroName_12. A new kind of text needs a pattern here and matching keys among the
        // language texts.
        static std::string GetHeroName(int id) { return Text("HeroName_{0}", id); }
        static std::string GetHeroDesc(int id) { return Text("HeroDesc_{0}", id); }
        static std::string GetHeroSkillName(int id) { return Text("HeroSkillName_{0}", id); }
        static std::string GetHeroSkillDesc(int id) { return Text("HeroSkillDesc_{0}", id); }
        static std::string GetTreasureName(int id) { return Text("TreasureName_{0}", id); }
        static std::string GetTreasureDesc(int id) { return Text("TreasureDesc_{0}", id); }
        static std::string GetUnitName(int id) { return Text("UnitName_{0}", id); }
        static std::string GetEquipmentName(int id) { return Text("EquipmentName_{0}", id); }
        static std::string GetEquipmentDesc(int id) { return Text("EquipmentDesc_{0}", id); }
        static std::string GetSkillName(int id) { return Text("SkillName_{0}", id); }
        static std::string GetSkillDesc(int id) { return Text("SkillDesc_{0}", id); }
        static std::string GetBlessName(int id) { return Text("BlessName_{0}", id); }
        static std::string GetBlessDesc(int id) { return Text("BlessDesc_{0}", id); }
        static std::string GetItemName(int id) { return Text("ItemName_{0}", id); }
        static std::string GetItemDesc(int id) { return Text("ItemDesc_{0}", id); }
        static std::string GetItemTip(int id) { return Text("ItemTip_{0}", id); }
        static std::string GetTaskDesc(int id) { return Text("TaskDesc_{0}", id); }
        static std::string GetChapterName(int id) { return Text("ChapterName_{0}", id); }
        static std::string GetServerName(int id) { return Text("ServerName_{0}", id); }
        static std::string GetRaceName(int id) { return Text("Race_{0}", id); }
        // The enum's number goes into the key, so renumbering SkillType, or AttrName below, would
        // point existing texts at other entries.
        static std::string GetSkillTypeName(SkillType type) { return Text("SkillType_{0}", static_cast<int>(type)); }
        static std::string GetAttrName(AttrName attr) { return Text("Attribute_{0}", static_cast<int>(attr)); }
        static std::string GetAffixName(int id) { return Text("AffixDesc_{0}", id); }

        static std::string GetItemIcon(int itemID);
        static std::string GetQualityBg(int quality);
        static std::string GetGiftResTypeIcon(ItemType type, int level);

    private:
        static std::string Text(std::string_view keyFormat, int id);
    };

    struct Value {
        // What an attribute query gives when it has no meaningful value.
        static constexpr int EMPTY_ATTR = -10000;

        // Both take qualities from 1 and accept any number: outside their range the name falls
        // back to the first one and the colour to white.
        static std::string GetQualityName(int quality);
        static Color GetQualityColor(int quality);
    };

    // Named layers and their numbers, for code that tells kinds of object apart by a mask.
    struct Layer {
        static constexpr const char* BlockSlotName = "BlockSlot";
        static constexpr const char* SellSlotName = "SellSlot";
        static constexpr const char* GroundName = "Ground";
        static constexpr const char* BulletName = "Bullet";
        static constexpr const char* GunName = "Gun";
        static constexpr const char* DoorName = "Door";
        static constexpr const char* BrickName = "Brick";

        // Numbered from 0 by position, so an enumerator inserted in the middle shifts those after
        // it and the mask bits built from them. It is unscoped so that the shifts below need no
        // cast.
        enum Number { BlockSlot, SellSlot, Ground, Bullet, Gun, Door, Brick };
        // Bits 0, 1 and 2 together: 1 + 2 + 4 = 7.
        static constexpr int OpLayer = 1 << BlockSlot | 1 << SellSlot | 1 << Ground;
    };

    struct Event {
        static constexpr EventKey<> REFRESH_WXCIRCLE{"Refresh_WXCircle"};
    };
};

}  // namespace threefold
