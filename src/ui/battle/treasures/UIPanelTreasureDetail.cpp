/*
 * Fills a popup with one treasure's bonuses, skill text and upgrade state, and carries out its
 * star upgrade. OnOpen loads the table row and the player's record, on which the refresh methods
 * rely. Equipping and unloading are passed on to the opener. An upgrade runs from the button
 * through a video and a server request to OnVideoCounted, which saves the progress and, when a
 * star is gained, redraws the popup and tells the opener.
 */
#include "ui/battle/treasures/UIPanelTreasureDetail.h"

#include <algorithm>

#include "battle/bonus/AttrBonus.h"
#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/summon/RewardEffects.h"
#include "ui/battle/treasures/TreasureCells.h"
#include "ui/battle/treasures/TreasureTotals.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTreasureDetail)

void UIViewTreasureDetail::RegistView() {
    Bind(Btn_BgMask, "Btn@BgMask");
    Bind(Txt_Name, "Txt@Name");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(TreasureCell_Icon, "Top/TreasureCell@Icon");
    Bind(Ctn_Stars, "Top/Bg/Ctn@Stars");
    Bind(Ctn_AttrHold, "Top/Bg/Hold/Ctn@AttrHold");
    Bind(Ctn_AttrStar, "Top/Bg/StarAddition/Ctn@AttrStar");
    Bind(Txt_DescCur, "SkillCur/DescBg/Txt@DescCur");
    Bind(Txt_DescNext, "SkillNext/DescBg/Txt@DescNext");
    Bind(Gob_OpBtns, "Content/Bg/Gob@OpBtns");
    Bind(Gob_Progress, "Left/Gob@Progress");
    Bind(Txt_Progress, "Left/Gob@Progress/Txt@Progress");
    Bind(Btn_Upgrade, "Left/Btn@Upgrade");
    Bind(Gob_RDUpgrade, "Left/Btn@Upgrade/Gob@RDUpgrade");
    Bind(Txt_ADProgress, "Left/Btn@Upgrade/Txt@ADProgress");
    Bind(Gob_Unavailable, "Left/Gob@Unavailable");
    Bind(Gob_Max, "Left/Gob@Max");
    Bind(Btn_Equip, "Right/Btn@Equip");
    Bind(Btn_Unload, "Right/Btn@Unload");
    Bind(Cheer_StarUp, "Cheer@StarUp");
}

void UIPanelTreasureDetail::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BgMask, {this, &UIPanelTreasureDetail::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelTreasureDetail::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Upgrade, {this, &UIPanelTreasureDetail::OnClickUpgrade});
    UIUtils::BindBtn(mUIView->Btn_Equip, {this, &UIPanelTreasureDetail::OnClickEquip});
    UIUtils::BindBtn(mUIView->Btn_Unload, {this, &UIPanelTreasureDetail::OnClickUnload});
    mHoldAttrs = CommonUtils::GetChildListFirstLayer<UnitBaseAttr>(mUIView->Ctn_AttrHold);
    mStarAttrs = CommonUtils::GetChildListFirstLayer<UnitBaseAttr>(mUIView->Ctn_AttrStar);
    mGobStars = mUIView->Ctn_Stars->Children();
}

void UIPanelTreasureDetail::OnOpen() {
    UIPanelPop::OnOpen();
    mDataTreasure = TableTreasure::Instance().GetData(mUIData.TreasureID);
    // The refresh methods below dereference the table row, so an unknown id must leave here. The
    // popup is still being opened at this point, hence the close at the end of the frame.
    if (!mDataTreasure) return AtEndOfFrame({this, &UIPanelTreasureDetail::Close});
    mOwned = Info().Count > 0;
    mCount = mOwned ? Info().Count : 0;
    // A star given by the opener wins, 0 included; a negative one means the star in the player's
    // record.
    mStar = mUIData.Star >= 0 ? mUIData.Star : Info().Star;
    RefreshOp();
    RefreshAttr();
    RefreshUpgrade();
}

// Looked up each time, because logging in again replaces the records.
TreasureInfo& UIPanelTreasureDetail::Info() const {
    return *PlayerData::Instance().GetTreasureInfo(mUIData.TreasureID);
}

void UIPanelTreasureDetail::RefreshOp() {
    // Both buttons need an owned treasure, so one the player lacks shows no button area, whatever
    // the operation.
    const bool canEquip = mOwned && mUIData.OpType == TreasureOpType::Equip;
    const bool canUnload = mOwned && mUIData.OpType == TreasureOpType::Unload;
    mUIView->Gob_OpBtns->SetActive(canEquip || canUnload);
    mUIView->Btn_Equip->GetNode()->SetActive(canEquip);
    mUIView->Btn_Unload->GetNode()->SetActive(canUnload);
}

void UIPanelTreasureDetail::RefreshAttr() {
    // A treasure not yet owned is described as one copy, since zero copies would turn each figure
    // into 0.
    const int copies = mUIData.OpType == TreasureOpType::None ? 1 : std::max(mCount, 1);
    mUIView->TreasureCell_Icon->ConfigCell(*mDataTreasure, copies, Info().Star);
    LanguageExtension::SetText(mUIView->Txt_Name, Const::Name::GetTreasureName(mUIData.TreasureID));

    ShowFirst(mHoldAttrs, mDataTreasure->AttrIDs.size());
    ShowFirst(mStarAttrs, mDataTreasure->AttrIDs.size());
    const float starAddition = BQGame::GetSettings<GameSettings>().TreasureStarAddition;
    ForEachAttrBonus(*mDataTreasure, [&](const AttrBonus& perCopy) {
        if (perCopy.Index >= mHoldAttrs.size()) return;
        const TreasureBonus bonus{perCopy.Value, perCopy.Ratio};
        // The figure is the percentage or the flat value, whichever the row shows, and the star
        // row keeps to the same choice. With 3 copies of 15, held is 45; at a star addition of
        // 0.25 and star 1 the star row shows 11.25 rounded up, 12.
        const int held = copies * bonus.Figure();
        bonus.Show(*mHoldAttrs[perCopy.Index], perCopy.Name, held);
        bonus.Show(*mStarAttrs[perCopy.Index], perCopy.Name,
                   CeilToInt(starAddition * static_cast<float>(held) * static_cast<float>(mStar)));
    });
}

// Shows one of three states: fully starred, ready to upgrade, or short of copies.
void UIPanelTreasureDetail::RefreshUpgrade() {
    for (int i = 0; i < std::ssize(mGobStars); ++i) mGobStars[i]->SetActive(i < mStar);
    RefreshSkillText();

    UIViewTreasureDetail& view = *mUIView;
    // UpgradePrice has one entry per star to gain, and the entry at mStar is the price of the
    // next. With five entries, star 4 reads the last one and star 5 is the maximum, where
    // EntryOrZero keeps the read below within bounds.
    const bool isMax = mStar >= std::ssize(mDataTreasure->UpgradePrice);
    const int price = EntryOrZero(mDataTreasure->UpgradePrice, mStar);
    const bool canUpgrade = !isMax && mCount >= price;
    view.Gob_Max->SetActive(isMax);
    view.Gob_Progress->SetActive(!isMax);
    view.Btn_Upgrade->GetNode()->SetActive(canUpgrade);
    view.Gob_Unavailable->SetActive(!isMax && !canUpgrade);
    // At the maximum there is no next star, so no progress is written.
    if (isMax) return;

    RefreshADProgress();
    LanguageExtension::SetLangText(view.Txt_Progress, "Main_UpgradeRequired", CellUtils::AmountColor(canUpgrade),
                                   mCount, price);
    if (canUpgrade) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_UpgradeTreasure);
}

void UIPanelTreasureDetail::RefreshSkillText() {
    const std::string description = Const::Name::GetTreasureDesc(mUIData.TreasureID);
    const auto& values = mDataTreasure->TreasureVals;
    // Without values both texts show the plain description. Otherwise the star picks the value:
    // with four values, star 3 shows the last one as current, and star 4, as next, shows the
    // maximum text.
    const auto describe = [&](const Ref<Text>& text, int star) {
        if (values.empty()) return LanguageExtension::SetText(text, description);
        if (star >= std::ssize(values)) return LanguageExtension::SetLangText(text, "Main_Max");
        LanguageExtension::SetText(text, description, values.at(star));
    };
    describe(mUIView->Txt_DescCur, mStar);
    describe(mUIView->Txt_DescNext, SaturatingAdd(mStar, 1));
}

// Sets the videos counted so far against the number that the next star takes.
void UIPanelTreasureDetail::RefreshADProgress() {
    LanguageExtension::SetText(mUIView->Txt_ADProgress, "<color=#FF0000>{0}</color>/{1}", Info().ADCount,
                               EntryOrZero(mDataTreasure->UpgradeAD, mStar));
}

void UIPanelTreasureDetail::OnClickEquip() {
    DelEquip(mUIData.TreasureID);
}

// Closes at once, without waiting for the server's answer to the unloading.
void UIPanelTreasureDetail::OnClickUnload() {
    DelUnload(mUIData.TreasureID);
    PopOut();
}

void UIPanelTreasureDetail::OnClickUpgrade() {
    SDKManager::Instance().ShowRV(SDKRVPos::RV_UpgradeTreasure, {this, &UIPanelTreasureDetail::OnVideoWatched});
}

// The video goes on record only when the server has counted it.
void UIPanelTreasureDetail::OnVideoWatched() {
    const int id = mUIData.TreasureID;
    // The video just watched is not in ADCount yet, hence the added 1: if the star takes 3 videos
    // and 2 are counted, this one fills it. The star comes from the record, not from the one on
    // display.
    const bool isStarFull = SaturatingAdd(Info().ADCount, 1) >= EntryOrZero(mDataTreasure->UpgradeAD, Info().Star);
    ProtocolUtils::AddTreasureStar(isStarFull, id,
                                   {this, [this, id, isStarFull](int star) { OnVideoCounted(id, isStarFull, star); }});
}

// A star is booked up to the answer's, because a login in between may have brought it.
void UIPanelTreasureDetail::OnVideoCounted(int treasureID, bool isStarFull, int answeredStar) {
    // Works on a copy, so the record stays as it was until SaveTreasureInfo stores count and star
    // together.
    TreasureInfo info = *PlayerData::Instance().GetTreasureInfo(treasureID);
    const int stars = isStarFull ? PlayerData::LevelsToBook(answeredStar, info.Star,
                                                            static_cast<int>(mDataTreasure->UpgradePrice.size()))
                                 : 0;
    // The star is already in the record, so nothing is saved, logged or celebrated; only the video
    // progress is redrawn.
    if (isStarFull && stars == 0) return RefreshADProgress();
    // A gained star starts the count again from 0; otherwise this video is added to it.
    info.ADCount = isStarFull ? 0 : SaturatingAdd(info.ADCount, 1);
    info.Star += stars;
    PlayerData::Instance().SaveTreasureInfo(info);
    SDKManager::Instance().LogEvent(isStarFull ? SDKEventName::Treasure_AddStar : SDKEventName::Treasure_AddAD,
                                    "TreasureID", std::to_string(treasureID));
    if (!isStarFull) return RefreshADProgress();

    // Must precede the two refreshes, which compute the star bonus, the stars and the next price
    // from mStar.
    mStar = Info().Star;
    RefreshAttr();
    RefreshUpgrade();
    mUIView->Cheer_StarUp->Play();
    // Comes after the save, so an opener that redraws from the player's records finds the new
    // star.
    DelUpgrade();
}

}  // namespace threefold
