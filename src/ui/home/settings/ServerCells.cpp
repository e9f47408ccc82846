/*
 * Runs the server buttons of the settings: one that shows the current server and opens the
 * selection, and the cells to choose from. ServerButton supplies the common drawing and click
 * binding. A click on another server's cell asks for confirmation, stores that server's address
 * and port, and restarts the program; a cell set for binding reports an account instead.
 */
#include "ui/home/settings/ServerCells.h"

#include <algorithm>

#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/SettingData.h"
#include "data/tables/AccountTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/helpers/Utilities.h"
#include "framework/kernel/TimerManager.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/WebImage.h"
#include "net/features/ServerSelectManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/main/PlayerHead.h"
#include "ui/home/settings/UIPanelServerSelect.h"

namespace threefold {

REGISTER_COMPONENT(ServerShowButton)
REGISTER_COMPONENT(RowSelectCommonServerCell)
REGISTER_COMPONENT(RowSelectSelfServerCell)

namespace {

constexpr float RESTART_DELAY = 0.1f;

}  // namespace

void ServerButton::Awake() {
    UIUtils::BindBtn(GetComponent<Button>(), {this, &ServerButton::OnClick});
}

void ServerButton::Show(ServerState state, const std::string& name) {
    // The state is used as an index, so Sp_States must follow the order of ServerState.
    Img_State->SetSprite(Sp_States.at(static_cast<size_t>(state)));
    LanguageExtension::SetText(Tex_SerName, name);
}

std::string ServerButton::NameOf(int serverId) {
    const int channel = static_cast<int>(BQGame::GetSettings<GameSettings>().ReleaseChannel);
    // Each channel has its own block of rows: server 5 on channel 2 is row 2 * TABLE_CHECK + 5.
    // Without such a row, the name is built from the server's number.
    const DataGameServerName* row = TableGameServerName::Instance().GetData(serverId + channel * TABLE_CHECK);
    return row ? Const::Name::GetServerName(row->ID) : BQUtils::GetLangTxt("Settings_Server", serverId);
}

void ServerShowButton::Init() {
    // Stays hidden until the server data arrives and SetData switches it on.
    SetActive(false);
    ServerSelectManager::Instance().ServerSelectDataGet({this, &ServerShowButton::SetData});
}

void ServerShowButton::SetData(const ServerSelectData& data) {
    SetActive(true);
    const auto found = std::ranges::find(data.PlayerServersInfo, data.CurPlayerServerID, &SelectServerInfo::ID);
    // Without a role here there is no server to look up, and the button shows the empty record's number.
    if (found == data.PlayerServersInfo.end())
        return Show(ServerState::Good, BQUtils::GetLangTxt("Settings_Server", 0));
    Show(found->State, NameOf(found->ID));
}

void ServerShowButton::OnClick() {
    const auto open = [](const ServerSelectData& data) { BQUtils::OpenPanel<UIPanelServerSelect>({data}); };
    // Asks for the data again at each click and opens the popup only in the callback, since
    // nothing from Init is kept.
    ServerSelectManager::Instance().ServerSelectDataGet({this, open});
}

void RowSelectCommonServerCell::SetData(const SelectServerInfo* server) {
    // Null hides the cell and leaves the former mServer in place.
    GetNode()->SetActive(server != nullptr);
    if (!server) return;
    // Copied, because a click needs the server long after this call, when the pointer may no
    // longer be valid.
    mServer = *server;
    Show(mServer.State, ShownName());
    SetCur(IsCurrentServer());
}

bool RowSelectCommonServerCell::IsCurrentServer() const {
    return mServer.ID == ServerSelectManager::Instance().GetCurSelfServerID();
}

void RowSelectCommonServerCell::OnClick() {
    if (IsCurrentServer()) return UIUtils::ShowLangTips("Settings_SvrSame");
    // The confirm callback takes its own copy of the server and does not capture the cell, so
    // refilling or destroying the cell while the dialog is open cannot change the target.
    UIUtils::ShowConfirm(
        BQUtils::GetLangTxt("Settings_SvrChangeTip"),
        BQUtils::GetLangTxt("Settings_SvrChangeContent") + Utilities::Dye2String(ShownName(), "FFFF00"),
        [server = mServer] { RestartGame(server); }, {}, 2, BQUtils::GetLangTxt("Settings_SvrEnter"),
        BQUtils::GetLangTxt("Settings_SvrCancel"));
}

void RowSelectCommonServerCell::RestartGame(const SelectServerInfo& server) {
    // Both settings are written before the restart is scheduled, and the delay lets the click
    // handler return first.
    SettingData::Instance().SetSelectGameServerUrl(server.Addr);
    SettingData::Instance().SetServerPort(server.Port);
    TimerManager::Instance().Schedule([] { SDKManager::Instance().RestartProgram(); }, RESTART_DELAY);
}

void RowSelectSelfServerCell::SetData(const SelectServerInfo* server) {
    RowSelectCommonServerCell::SetData(server);
    // The base has already hidden the cell for null, but its return does not end this method, so
    // the check is repeated before the server is read.
    if (!server) return;
    ShowHead(Img_Head, WImg_Head, server->Head, server->HeadUrl);
    Tex_Level->SetText(ProgressText(server->Level));
}

std::string RowSelectSelfServerCell::ProgressText(int level) {
    const int chapter = level % ID_CHECK / LEVEL_CHECK;
    const int index = level % LEVEL_CHECK;
    // Chapter 2 with index 3 reads 2-4, as the index counts from 0. Without a chapter the number
    // is shown unchanged as a level of chapter 1, so 3 reads 1-3.
    return chapter == 0 ? Format("1-{0}", index) : Format("{0}-{1}", chapter, index + 1);
}

// From here on a click hands this account to DelChooseForBinding.
void RowSelectSelfServerCell::SetForBinding(const std::string& account) {
    mIsForBinding = true;
    mAccountToBind = account;
}

void RowSelectSelfServerCell::OnClick() {
    // Binding skips the base's click altogether, so even the current server can be chosen and no
    // restart is offered.
    if (mIsForBinding) {
        DelChooseForBinding(mAccountToBind);
    } else {
        RowSelectCommonServerCell::OnClick();
    }
}

}  // namespace threefold
