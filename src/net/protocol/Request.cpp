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

namespace {

void OnRunUploaded(BattleModeType kind, std::uint64_t copy, const game::S2CWarSet& answer) {
    if (StoredRun* run = RunOf(kind)) run->MarkAnswered(copy, answer.result() == em::SUCCESS);
    if (BattleData::Instance().MarkDirty()) ProtocolUtils::SetBattleData();
}

}  // namespace

StoredRun* RunOf(BattleModeType kind) {
    if (kind == BattleModeType::Chapter) return &BattleChapter::Instance();
    return kind == BattleModeType::Endless ? &BattleEndless::Instance() : nullptr;
}

void Upload(StoredRun& run, const std::shared_ptr<game::C2SWarSet>& message, bool isAfterLogin) {
    const std::uint64_t copy = StoredRun::Fingerprint(*message);
    // Saved with the run's next save: until then the device's run is this copy, which either side may hold.
    run.MarkSent(copy);
    const auto answerStep = [kind = run.BattleType(), copy](const game::S2CWarSet& answer, const Action&) {
        OnRunUploaded(kind, copy, answer);
    };
    if (isAfterLogin) {
        // Held until the login is through, behind what it sends again.
        Ask<game::S2CWarSet>(RUN_UPLOAD, *message, answerStep);
    } else {
        Await<game::S2CWarSet>(RUN_UPLOAD, answerStep);
        PendingRequests::Instance().Send(RUN_UPLOAD, message);
    }
}

void ReadServerRun(const game::S2CWarGet& answer) {
    if (answer.result() != em::SUCCESS || ProcedureManager::Instance().IsCurrent<ProcedureBattle>()) return;
    StoredRun* run = RunOf(answer.typ() == Typ(RunKind::Chapter) ? BattleModeType::Chapter : BattleModeType::Endless);
    const bool isNewer = run->ReadLoginCopy(answer);
    if (IsLocalTest()) return;
    if (isNewer) {
        auto message = std::make_shared<game::C2SWarSet>();
        message->set_uid(OwnUserID());
        run->FillUpload(*message);
        Upload(*run, message, true);
    }
    // Behind the upload, so that the server's copy stands where the device's does, and in the order of play: the
    // server takes a level's start only after the win that led to it, and that win only after the level's start. What
    // is owed goes only where it leads to the run's place: had the server settled a result there, the login would have
    // brought its emptied run. The report kept beside it is judged first, since the start's answer pays what it owes.
    run->FollowKeptReport();
    SendOwed(*run);
}

void ShutDownAndOfferExit(std::string_view titleKey, const std::string& text) {
    BQNetwork::Instance().ShutDown();
    UIUtils::ShowConfirm(
        BQUtils::GetLangTxt(titleKey), text, [] { SDKManager::Instance().QuitProgram(); }, {}, 1,
        BQUtils::GetLangTxt("Common_Exit"));
}

}  // namespace request

}  // namespace threefold
