#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/core/Delegate.h"
#include "framework/helpers/CommonUtils.h"
#include "net/features/EquipmentAwakeData.h"
#include "net/wire/CmdData.h"
#include "net/wire/ItemPairs.h"
#include "net/wire/RequestCodes.h"

namespace game {
class PbEquipAwakenOne;
}

namespace threefold {

enum class BattleModeType;
struct RewardItemData;

// Every operation of the game server. Unless its comment says otherwise, an operation calls back only on success and
// shows a tip when refused; until answered, it is sent again after each reconnect. One that shows the waiting panel,
// asked for again before the answer, goes out again once that answer has been booked; any other replaces the callback.
// In local-test mode nothing is sent and the callback runs at once with a made-up answer.
class ProtocolUtils {
public:
    using NumberCallback = Delegate<void(int)>;
    using ItemsCallback = Delegate<void(const ItemPairs&)>;
    using GoodsCallback = Delegate<void(const std::vector<RewardItemData>&)>;

    // Connection and login.
    static void SetStoredMsg(const std::string& key, MessagePtr message);
    static void OnConnectionFailed();
    static void StartReconnect();
    static void OnReconnected();
    static void RespondHeatbeat();
    // Calls back once the account and both runs have arrived.
    static void Login(const Action& done = {});
    // Drops the unanswered requests and the mailbox. Login does so by itself when the account has changed.
    static void ForgetAccount();

    // The run and its counters.
    // Uploads the run being played, unless an upload awaits its answer, which then uploads what changed since.
    static void SetBattleData();
    static bool IsUploading();
    // What the run has changed since its last upload goes before the connection closes.
    static void UploadBeforeQuit();
    static void SyncBattleEndless(const Action& done);  // also when refused
    // Replaces the device's run of that kind with the server's copy, whatever either holds; calls back also when
    // refused.
    static void ReplaceWithServerRun(BattleModeType kind, const Action& done);
    // `onRefused` hears the id of the level whose start the server refused where the run stands (see
    // RunSync::OnStartRefused).
    static void StartLevel(bool isShopLevel, bool isRevive, const NumberCallback& onCoin,
                           const Delegate<void(int)>& onRefused = {});
    // The answer to a level's end: where the server's run stands, and what it paid for a result that it settled.
    struct LevelEnd {
        int ChapterID = 0;
        int LevelIndex = 0;
        bool IsRefused = false;
        int Diamonds = 0;
        bool IsFirstPass = false;
        int Run = 0;  // That the server settled; 0 for none told.
    };
    // Calls back also when refused. The start of the level goes first while the run owes it.
    static void EndLevel(bool isWin, int chapterID, int levelIndex, const Delegate<void(const LevelEnd&)>& done);
    // Takes back a level's end that has not gone out (the save file holds it, or it waits behind its level's start),
    // as if the level had not ended: gives whether there was one.
    static bool WithdrawLevelEnd();
    // What the server answers for a result that it has paid, or for its double: what it paid, and the balances after.
    struct Settlement {
        bool IsSettled = false;
        int Diamonds = 0;
        int RecastStones = 0;
        bool IsFirstPass = false;
        int DiamondBalance = 0;
        int StoneBalance = 0;
        int Run = 0;  // Whose settlement it is; 0 for none told.
    };
    // The same report, sent again after a restart to learn what the server paid for it. `run` is the server's number
    // of the run that earned it, 0 for none known; so it is in each call below.
    static void AskLevelEnd(bool isWin, int chapterID, int levelIndex, int run,
                            const Delegate<void(const Settlement&)>& done);
    // `refused` runs when the server holds no doubling for that level of that run.
    static void GetDoubleDiamond(int chapterID, int levelIndex, int run, const Delegate<void(const Settlement&)>& done,
                                 const Action& refused = {});
    // A change of the run's coins: `onTotal` runs at once with the new total, and what it books goes in one save with
    // the change, which the server then hears of once, also after a restart (see RunSync::Owed).
    static void GetCoin(int coins, CoinOpType reason, const NumberCallback& onTotal);
    static void ConsumeCoin(int coins, CoinOpType reason, const NumberCallback& onTotal);
    // Gives the amount granted, but the new total for EndlessTicket and RecastLock.
    static void GetReward(RewardType type, const NumberCallback& onAmount);
    // Gives what is left, or -1 in local-test mode.
    static void UseTool(RewardType type, const NumberCallback& onLeft);
    // Reaches the server once, as soon as the connection allows; calls back when the server has counted it.
    static void AddTaskVal(TaskType type, int conditionID, int amount, const Action& counted = {});
    static void FinishGuide(int index);
    static void AddNote(int noteKey, int amount);
    static void SetNote(int noteKey, int value);

    // Heroes and treasures.
    static void BuyHeroFragment(HeroFragmentBuyType type, const ItemsCallback& onFragments);
    // These call back with the level that the answer gives the item, 0 when it gives none.
    static void UpgradeHero(bool isMerge, int heroID, const NumberCallback& done);
    static void ChooseHero(int heroID, const Action& done);
    static void BuyTreasure(TreasureBuyType type, const Delegate<void(const std::vector<int>&)>& onTreasures);
    // Whether a draw of either kind awaits its answer, which would be taken for that of the next one.
    static bool IsDrawing();
    static void AddTreasureStar(bool isStarFull, int treasureID, const NumberCallback& done);
    static void EquipTreasure(int slotIndex, int treasureID, const Action& done);
    static void SetSlotScheme(int schemeIndex, const Action& done);

    // The endless challenge. Its run operations show no tip and call back in every case.
    static void EndlessRankInfoGet(uint32_t userID, const Action& done);
    static void StartEndless(EndlessStartKind kind, const NumberCallback& onResult);
    // Calls back with the success, the diamonds and the recast stones.
    // Of the stored run, in the week that it started in.
    static void EndEndless(bool isFinal, const Delegate<void(const Settlement&)>& done);
    // The end of a run that the stored run no longer holds, sent again to learn what the server paid for it.
    static void AskEndlessEnd(int levelIndex, int64_t weekEnd, int run, const Delegate<void(const Settlement&)>& done);
    // Gives the answer's result, 0 when granted, and what it paid.
    static void GetEndlessDoubleReward(int levelIndex, int64_t weekEnd, int run,
                                       const Delegate<void(int, const Settlement&)>& done);

    // Equipment awakening.
    static void EquipmentAwakeInfoGet(uint32_t userID, const Action& done);
    static void AwakeAffixUnlockGet(int equipmentID, int awakeID, const AwakeCallback& done);
    static void AwakeAffixRefresh(int equipmentID, const std::vector<int>& awakeIDs, const RecastCallback& done);
    static void AwakeAffixRecastConfirm(int equipmentID, const std::vector<int>& awakeIDs, RecastChoice choice,
                                        const AwakeCallback& done);
    static EquipmentAwakeData Transition2GetEquipmentAwakeData(int equipmentID, const game::PbEquipAwakenOne& record);

    // The shop.
    static void GetShopInfo(uint32_t userID, const Action& done);
    static void GetOrderNum(uint32_t userID, const Delegate<void(int64_t)>& onKey);  // also when refused
    static void PurchaseGood(int kind, int goodsID, int count, const std::string& orderID, int64_t orderKey,
                             const GoodsCallback& onGoods, const Action& onRefused = {});
    // On the wire the gold card is kind 0 and the silver card kind 1.
    static void GetMonthlyCardReward(int cardKind, const GoodsCallback& onGoods);

    // The online services of the home screen.
    static void SignInSet(SignInRewardGetType type, const Action& done);
    static void SignInInfoGet(uint32_t userID, const Action& done);
    static void RankInfoGet(RankType type, const Action& done);  // also when refused
    static void NoticeGet(const Action& done);
    static void GetGift(const std::string& code, const ItemsCallback& onItems);
    // Calls back with the server's clock, as a date and as Unix seconds.
    static void CurServerTimeGet(const Delegate<void(TimePoint, int64_t)>& onTime);
    static void GetTasks(const Action& done = {});
    static void GetTaskReward(int id, TaskRewardKind kind, const ItemsCallback& onItems);

    // Mail, chat and profile.
    static void GetMails();
    static void ReadMail(int64_t mailID, int mailType, const Action& done);
    static void TakeMailReward(int64_t mailID, int mailType, const Action& done);
    static void TakeAllMailRewards(const Action& done);
    static void DeleteUselessMails(const Action& done);
    static void SendChatMsg(const std::string& text);
    static void RegisterNickname(const std::string& nickname, const Action& done);
    static void SetNickname(const std::string& nickname, const Action& done);
    static void SetPlayerHead(int headID);
    static void SetPlayerHeadUrl(const std::string& url);
};

}  // namespace threefold
