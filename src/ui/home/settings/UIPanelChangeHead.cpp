/*
 * Lets the player pick a head from folding groups and sends the choice when it is confirmed. A
 * press travels from HeadCell through HeadList to the panel, which has each group redraw its
 * selection, so that one head is marked across all groups. Until the sure button is pressed, the
 * choice lives only in mCurSelectedHeadID.
 */
#include "ui/home/settings/UIPanelChangeHead.h"

#include "data/PlayerData.h"
#include "data/tables/AccountTables.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/widgets/UIToggleSwap.h"
#include "framework/widgets/WebImage.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/home/main/PlayerHead.h"

namespace threefold {

REGISTER_COMPONENT(HeadCell)
REGISTER_COMPONENT(HeadList)
REGISTER_COMPONENT(UIPanelChangeHead)

namespace {

constexpr int WEB_HEAD = 0;
// Dividing a head's id by this gives the group to open: 2003 / 1000 = 2.
constexpr int HEAD_IDS_PER_GROUP = 1000;

}  // namespace

void HeadCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &HeadCell::OnClick});
}

void HeadCell::ConfigCell(int headID, bool isCurrent) {
    mHeadID = headID;
    ShowHead(mImgHeadIcon, mWimHead, headID, PlayerData::Instance().HeadURL());
    // The in-use mark stays on the player's present head, while the selected mark starts there and
    // moves with each press.
    mGobInUse->SetActive(isCurrent);
    SetSelected(isCurrent);
}

void HeadList::FillCell(Node& node, int index) {
    HeadCell& cell = *node.GetComponent<HeadCell>();
    // The cell takes the list's delegate as it stands now, so DelSelected has to be set before the
    // groups are loaded. OnInit does that, and OnOpen loads.
    cell.DelClick = DelSelected;
    cell.ConfigCell(mIDList[index], mIDList[index] == PlayerData::Instance().PlayerHead());
}

void HeadList::ShowSelection(int headID) {
    for (const auto& node : mCellList.Nodes()) {
        HeadCell& cell = *node->GetComponent<HeadCell>();
        cell.SetSelected(cell.HeadID() == headID);
    }
}

void UIViewChangeHead::RegistView() {
    DismissableView::RegistView();
    Bind(Ctn_List, "Ctn@List");
    Bind(Btn_Sure, "Btn@Sure");
}

void UIPanelChangeHead::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Sure, {this, &UIPanelChangeHead::OnClickSure});
    mHeadGroup = CommonUtils::GetChildList<HeadList>(mUIView->Ctn_List->GetNode());
    for (const auto& group : mHeadGroup) group->DelSelected = {this, &UIPanelChangeHead::OnSelected};
}

void UIPanelChangeHead::OnOpen() {
    DismissablePopup::OnOpen();
    const PlayerData& player = PlayerData::Instance();
    IDGroups heads;
    // Added before the table is read, so the web picture comes first in group 0. Without a URL
    // there is no such cell.
    if (!player.HeadURL().empty()) heads[0].push_back(WEB_HEAD);
    for (const DataPlayerHead& head : TablePlayerHead::Instance()) heads[head.Sort].push_back(head.HeadID);
    mUIView->Ctn_List->Load(heads);
    mUIView->Ctn_List->Open(player.PlayerHead() / HEAD_IDS_PER_GROUP);
    // Pressing sure without picking anything sends the present head again.
    mCurSelectedHeadID = player.PlayerHead();
}

void UIPanelChangeHead::OnSelected(int headID) {
    for (const auto& group : mHeadGroup) group->ShowSelection(headID);
    mCurSelectedHeadID = headID;
}

void UIPanelChangeHead::OnClickSure() {
    PlayerData& player = PlayerData::Instance();
    player.SetPlayerHead(mCurSelectedHeadID);
    // The web picture has no table id to send, so its URL goes to the server instead.
    if (mCurSelectedHeadID == WEB_HEAD) {
        ProtocolUtils::SetPlayerHeadUrl(player.HeadURL());
    } else {
        ProtocolUtils::SetPlayerHead(mCurSelectedHeadID);
    }
    PopOut();
}

}  // namespace threefold
