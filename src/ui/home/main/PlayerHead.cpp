/*
 * Shows a head in either the built-in or the web picture and hides the other, and redraws the
 * player's own at each change event.
 */
#include "ui/home/main/PlayerHead.h"

#include "data/PlayerData.h"
#include "data/tables/AccountTables.h"
#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/widgets/WebImage.h"

namespace threefold {

REGISTER_COMPONENT(PlayerHeadUpdate)

void ShowHead(Image* builtIn, WebImage* web, int headID, const std::string& url) {
    const bool isFromWeb = headID == 0 && !url.empty();
    builtIn->GetNode()->SetActive(!isFromWeb);
    web->GetNode()->SetActive(isFromWeb);
    if (isFromWeb) return web->SetImgUrl(url);

    const TablePlayerHead& heads = TablePlayerHead::Instance();
    // heads[0] goes by position and GetData by ID. An ID without a row ends like a negative head:
    // the sprite is cleared, so a reused picture does not keep the head it showed before.
    if (const DataPlayerHead* row = headID == 0 ? heads[0] : headID > 0 ? heads.GetData(headID) : nullptr) {
        BQUtils::LoadRes(builtIn, row->HeadIcon);
    } else {
        builtIn->SetSprite(nullptr);
    }
}

void PlayerHeadUpdate::OnEnable() {
    EventManager::Instance().Register(PlayerData::EVT_PLAYERHEAD_CHANGE, {this, &PlayerHeadUpdate::OnPlayerHeadChange});
    // Changes are not heard while disabled, so each enabling redraws once to catch up.
    OnPlayerHeadChange();
}

void PlayerHeadUpdate::OnDisable() {
    EventManager::Instance().Unregister(PlayerData::EVT_PLAYERHEAD_CHANGE,
                                        {this, &PlayerHeadUpdate::OnPlayerHeadChange});
}

void PlayerHeadUpdate::OnPlayerHeadChange() {
    const PlayerData& player = PlayerData::Instance();
    ShowHead(mImg, mWmg, player.PlayerHead(), player.HeadURL());
}

}  // namespace threefold
