#include "net/protocol/Request.h"

#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "framework/flow/ProcedureBattle.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MessageText.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace request {

bool IsLocalTest() {
    return BQGame::GetSettings<GameSettings>().IsLocalTest;
}

uint32_t OwnUserID() {
    return PlayerData::Instance().UserID();
}

void ShowTip(std::string_view key, std::string_view suffix) {
    UIUtils::ShowTips(BQUtils::GetLangTxt(key).append(suffix));
}

std::string CodeText(uint32_t result) {
    return std::to_string(result);
}

std::string CodeText(em::PbResult result) {
    return MessageText::ResultName(em::PbResult_Name(result), result);
}

NoticeList ToNotices(const game::S2CGetNoticeResp& answer) {
    NoticeList notices;
    for (const auto* one : {&answer.one(), &answer.one2(), &answer.one3()})
        notices.push_back({one->titel(), one->body()});
    return notices;
}

void TakeRun(const game::S2CWarGet& answer) {
    if (answer.result() != em::SUCCESS || ProcedureManager::Instance().IsCurrent<ProcedureBattle>()) return;
    if (answer.typ() == Typ(RunKind::Chapter)) {
        BattleChapter::Instance().WriteData(answer);
    } else {
        BattleEndless::Instance().WriteData(answer);
    }
}

void ShutDownAndOfferExit(std::string_view titleKey, const std::string& text) {
    BQNetwork::Instance().ShutDown();
    UIUtils::ShowConfirm(
        BQUtils::GetLangTxt(titleKey), text, [] { SDKManager::Instance().QuitProgram(); }, {}, 1,
        BQUtils::GetLangTxt("Common_Exit"));
}

}  // namespace request

}  // namespace threefold
