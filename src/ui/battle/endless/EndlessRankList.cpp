/*
 * Fills the rows of the endless ranking. The list keeps the player's id before it loads, because
 * each row that it configures needs that id to decide whether it shows.
 */
#include "ui/battle/endless/EndlessRankList.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/WebImage.h"

namespace threefold {

REGISTER_COMPONENT(EndlessRankCellView)
REGISTER_COMPONENT(EndlessRankTopItem)
REGISTER_COMPONENT(EndlessRankList)

void EndlessRankCellView::SetData(const EndlessRankOneInfo& row, int selfUID) {
    ShowPlayer(row, selfUID);
    LanguageExtension::SetLangText(Tex_Score, "EndlessRank_Level", row.Data);
    // With selfUID 7, a row whose Data is 0 shows for UID 7 and hides for UID 8.
    GetNode()->SetActive(row.Data != 0 || row.UID == selfUID);
}

void EndlessRankTopItem::SetData(const EndlessRankOneInfo& row, int selfUID) {
    EndlessRankCellView::SetData(row, selfUID);
    Tex_UID->GetNode()->SetActive(true);
}

void EndlessRankList::SetData(const std::vector<EndlessRankOneInfo>& rows, int selfUID) {
    mSelfUID = selfUID;
    Load(rows);
}

}  // namespace threefold
