/*
 * Turns an affix into a line of text and a gem sprite. Text and quality both start from RowOf, and
 * an affix without a row has quality 0, which leaves the gem without a sprite.
 */
#include "ui/battle/cells/AffixRow.h"

#include "data/tables/BonusTables.h"
#include "engine/canvas/Image.h"
#include "engine/core/Strings.h"
#include "framework/services/LanguageExtension.h"
#include "net/features/EquipmentAwakeManager.h"

namespace threefold {
namespace {

const DataAffix* RowOf(const EquipmentAffixData& affix) {
    return affix.AffixID > 0 ? EquipmentAwakeManager::Instance().GetAffixData(affix.AffixID) : nullptr;
}

}  // namespace

int AffixRow::QualityOf(const EquipmentAffixData& affix) {
    const DataAffix* row = RowOf(affix);
    return row ? row->AffixQuality : 0;
}

void AffixRow::ShowAffix(const EquipmentAffixData& affix, const Ref<Image>& gem, const Ref<Text>& line) const {
    LanguageExtension::SetText(line,
                               Trim(EquipmentAwakeManager::Instance().GetInfoStr(RowOf(affix), affix, Str_Color)));
    SetAffixQuality(*gem, QualityOf(affix));
}

void AffixRow::SetAffixQuality(Image& gem, int quality) const {
    // Quality 1 takes sprite 0. With four sprites, quality 4 takes the last one, while 0 and 5
    // take none.
    gem.SetSprite(quality >= 1 && quality <= std::ssize(Sp_QualitySprites) ? Sp_QualitySprites[quality - 1] : nullptr);
}

}  // namespace threefold
