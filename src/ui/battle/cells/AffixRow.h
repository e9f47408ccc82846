#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "net/features/EquipmentAwakeData.h"

namespace threefold {

class Image;
class Sprite;
class Text;

// Base of the rows that show an affix as a gem of its quality and a line of text.
class AffixRow : public Component {
    COMPONENT(AffixRow, Component, Str_Color, Sp_QualitySprites)

public:
    std::string Str_Color;                         // Of the value: six hexadecimal digits.
    std::vector<const Sprite*> Sp_QualitySprites;  // From quality 1 on.

protected:
    // 0 for an empty slot or an unknown affix.
    static int QualityOf(const EquipmentAffixData& affix);
    void ShowAffix(const EquipmentAffixData& affix, const Ref<Image>& gem, const Ref<Text>& line) const;

private:
    void SetAffixQuality(Image& gem, int quality) const;
};

}  // namespace threefold
