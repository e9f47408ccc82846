#include <gmock/gmock.h>

#include <functional>

#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/EconomyTables.h"
#include "data/tables/LevelTables.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/UIManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/features/TaskManager.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/transport/NetworkWebSocket.h"
#include "net/wire/MsgID.h"
#include "net/wire/VardellSerializer.h"
#include "soak/Monkey.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"
#include "support/ServerRuns.h"
#include "support/driver/LogWatch.h"
#include "ui/battle/shop/BattleShopList.h"
#include "ui/home/mail/UIPanelGiftCode.h"

namespace threefold {
namespace {

constexpr int BRAM = 400002, WHETSTONE = 300001, SWORD = 22101, SQUIRE = 110101;
constexpr int DIAMONDS = 101, REROLLS = 102, STONES = 109, LOCKS = 110;
constexpr int LAST_OPEN_CHAPTER = 9006;

// The client books its gains itself and a login overwrites them, so the two sides must never disagree.
class SameAsTheServer : public testing::Test, public RunDriver {
protected:
    using RunDriver::Run;

    explicit SameAsTheServer(std::string setting = "GuideSettings.EnableGuide=true")
        : RunDriver({"DeviceSettings.AdSeconds=0.2", std::move(setting)}) {}

    static PlayerData& Player() { return PlayerData::Instance(); }

    // The saved profile and the affixes, less what only a login renews.
    static Json Profile() {
        std::erase_if(Player().TreasureInfoDic(), [](const auto& entry) { return entry.second.Count == 0; });
        Json profile = ToJson(Player());
        for (const char* field : {"mLoginCount", "ChapterProgress", "mEquipmentAwakeDic", "mDiamondToFly"})
            profile.erase(field);
        std::sort(profile["mRewardTakenList"].begin(), profile["mRewardTakenList"].end());
        const EquipmentAwakeData sword = EquipmentAwakeManager::Instance().EquipmentAwakeDic().ValueOr(SWORD);
        for (const auto& list : {sword.CurAffixList, sword.NewAffixList})
            for (const auto& [slot, affix, value] : list) profile["Sword"].push_back({slot, affix, value});
        return profile;
    }

    static void ExpectProfile(const Json& before) {
        EXPECT_EQ(Json::diff(before, Profile()).dump(), "[]") << "before: " << before.dump();
    }
    void ExpectNoChangeAtARestart() {
        Wait(1);
        const Json before = Profile();
        Restart();
        WaitForHome();
        ExpectProfile(before);
    }

    // Leaves time for the answer, even over a new connection.
    void Press(std::string_view path) {
        Tap(WaitFor(path));
        Wait(1.2f);
    }
    void PressForVideo(std::string_view path) {
        Tap(WaitFor(path));
        WatchVideo();
        Wait(1.2f);
    }
    void Close(std::initializer_list<const char*> panels) {
        for (const char* panel : panels)
            if (Find(panel)) UIManager::Instance().ClosePanel(Get<IUILogic>(panel));
    }

    // Up to the start button, with a unit on the field.
    void ReadyFight() {
        WaitForBattle();
        Close({"UIPanelTreasureCheck"});
        if (Find("UIPanelBlessChoose")) Press("UIPanelBlessChoose/Btn@Choose");
        Close({"UIPanelUnitObtain", "UIPanelEquipmentObtain"});
        if (!UnitAt({2, 2})) Drag(UnitCardAt(0), Cell({2, 2}));
    }
    // The outcome is the test's to decide.
    void StartFight() {
        ReadyFight();
        Tap("UIPanelBattle/Btn@Start");
        Wait(0.2f);
    }
    static void EndFight(bool isWin) { BattleField::Instance().DelOver(isWin); }

    // At home with enough for draws, a ten-draw whose answer or receipt is lost to a cut, and the login after it with
    // what comes held back from then on while `holds` says so.
    void LoseATenDraw(void (standin::StandInServer::*lose)(std::uint32_t), std::function<bool(const CmdData&)> holds) {
        SkipToHome({.PassedChapters = 5, .Diamonds = 20'000});
        Restart();
        InterceptMessages([this](const CmdData& packet) {
            if (mHolds && mHolds(packet)) return mHeld.push_back(packet);
            MessageDispatcher::Instance().Dispatch(packet);
        });
        WaitForHome();
        Press("BottomTab0");
        (Server().*lose)(MsgID::C2SWarBuy);
        Tap(WaitFor("UIPanelHero/Btn@Ten"));
        ASSERT_TRUE(WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
        mHolds = std::move(holds);
        ASSERT_TRUE(WaitUntil([&] { return !mHeld.empty(); }, 10)) << "no login again";
    }
    void LetTheHeldThrough() {
        mHolds = nullptr;
        for (const CmdData& packet : std::exchange(mHeld, {})) MessageDispatcher::Instance().Dispatch(packet);
    }

    // The battle's scene, whose load asks nothing that shows the waiting panel.
    void LoadTheLastOpenChapter() {
        BattleChapter::Instance().StartChapter(LAST_OPEN_CHAPTER, false);
        ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>();
        WaitForBattle();
    }

    std::function<bool(const CmdData&)> mHolds;
    std::vector<CmdData> mHeld;
};

// One sitting that touches every gain and cost. Its parameter says whether the connection breaks in place of answers.
class LongSession : public SameAsTheServer, public testing::WithParamInterface<bool> {
protected:
    void Unanswered(uint32_t request) {
        if (!GetParam()) return;
        // The login that follows the loss would cover up any difference so far.
        const Json before = Profile();
        bool isLoggedIn = false;
        ProtocolUtils::Login([&] { isLoggedIn = true; });
        ASSERT_TRUE(WaitUntil([&] { return isLoggedIn; }));
        ExpectProfile(before);
        Server().LoseAnswerTo(request);
    }

    void Begin() {
        SkipToHome({.PassedChapters = 5, .Diamonds = 20000}, [](standin::Account& account) {
            account.Grant({{BRAM, 999}, {WHETSTONE, 99}, {STONES, 100}, {LOCKS, 5}});
            account.Receive({"Prize", "", {REROLLS, 2, BRAM, 3}}, Time::UnixSeconds() + 60);
            for (int slot = 1; slot <= 3; ++slot)
                (*account.Profile->mutable_lstawaken())[SWORD].add_lstaffix()->set_awakeid(SWORD * 100 + slot);
            PlaceServerRun(account, RunKind::Chapter,
                           TableChapter::Instance().GetData(LAST_OPEN_CHAPTER)->LevelCount - 1, LAST_OPEN_CHAPTER);
            account.Runs[0]->add_cardlst()->set_unitid(SQUIRE);
        });
    }

    void TakeMails() {
        Press("Btn@Mail");
        Press("MailList@Main/Tpl@Mail[0]");
        Unanswered(MsgID::C2SMailGet);
        Press("UIPanelMailDetail/Btn@Take");
        Close({"UIPanelReward", "UIPanelMailDetail"});
        Server().WithAccount(AccountName(), [](standin::Account& account) {
            account.Receive({"Not listed yet", "", {DIAMONDS, 7}}, Time::UnixSeconds());
        });
        Press("Btn@TakeAll");
        Close({"UIPanelReward", "UIPanelMailBox"});
    }

    void TakeDailyGifts() {
        Press("Btn@SignIn");
        Unanswered(MsgID::C2SSignSet);
        PressForVideo("Btn@DoubleGet");
        if (Find("Btn@AgainGet")) PressForVideo("Btn@AgainGet");
        Close({"UIPanelReward", "UIPanelSignIn"});
        Unanswered(MsgID::C2SWarCnt);
        PressForVideo("Btn@DailyDiamond");

        UIManager::Instance().OpenPanel<UIPanelGiftCode>();
        Press("Ipt@Code");
        Type("MERGE333");
        Unanswered(MsgID::C2SGiftGet);
        Press("UIPanelGiftCode/Btn@Sure");
        Close({"UIPanelReward", "UIPanelGiftCode"});
    }

    void Shop() {
        Press("Btn@FirstInvest");
        Press("UIPanelFirstInvest/Btn@Buy");
        Unanswered(MsgID::C2SShopBuy);
        Press("StoreSheet/Btn@Buy");
        Wait(3);
        Close({"UIPanelReward"});

        Press("Btn@MonthlyCard");
        Press("UIPanelMonthlyCard/Btn@Buy");
        Press("StoreSheet/Btn@Buy");
        Wait(3);
        Unanswered(MsgID::C2SShopMonthlyCardGet);
        Press("Btn@GetReward");
        Close({"UIPanelReward", "UIPanelMonthlyCard"});
    }

    void Summon(const std::string& page) {
        for (const std::string button : {"/Btn@One", "/Btn@Ten", "/Btn@AD"}) {
            Unanswered(MsgID::C2SWarBuy);
            button == "/Btn@AD" ? PressForVideo(page + button) : Press(page + button);
            Close({"UIPanelHeroObtain", "UIPanelTreasureObtain"});
        }
    }

    void RaiseTheCollection() {
        Press("BottomTab0");
        Summon("UIPanelHero");
        Press("Hero@400002");
        Press("Btn@LevelUp");
        Unanswered(MsgID::C2SWarCompose);
        Press("Btn@LevelUp");

        Press("BottomTab1");
        Press("UIToggleSwap@Tab");
        Press("Scheme2");
        Press("UIPanelTreasure/Treasure@300001");
        Unanswered(MsgID::C2SWarCompose);
        PressForVideo("Btn@Upgrade");
        Unanswered(MsgID::C2SWarWear);
        Press("Btn@Equip");
        Summon("UIPanelTreasure");
    }

    void Recast() {
        Press("BottomTab3");
        Press("UIPanelEquipmentAwake/AwakeCard");
        Press("AffixSlot[0]/Btn@Unlocked");
        PressForVideo("Btn@RecastLock");
        Unanswered(MsgID::C2SEquipAwakenRefresh);
        Press("Btn@Recast");
        Unanswered(MsgID::C2SEquipAwakenConfirm);
        Press("AwakeAffixComparePanel@NewArrt/Btn@Save");
        Press("UIPanelEquipmentAwakeAffixInfo/Btn@Close");
        Press("BottomTab2");
    }

    void FinishTheChapter() {
        Press("UIPanelChapter/Btn@Start");
        StartFight();
        Unanswered(MsgID::C2SWarSetMapLvl);
        EndFight(true);
        PressForVideo("UIPanelResult/Btn@Double");
        WaitForHome();

        Press("Btn@Task");
        Unanswered(MsgID::C2SQuestGet);
        Press("Tpl@Task[0]/Btn@Get");
        Press("Chest[0]/RewardCell");
        Close({"UIPanelReward", "UIPanelItemDetail", "UIPanelTask"});
    }

    void PlayEndless() {
        Press("Btn@Endless");
        PressForVideo("Btn@ADChallenge");
        Press("UIPanelEndlessChallengeRank/Btn@Start");
        Press("UIPanelConfirm/Btn@Yes");
        Press("UIPanelHeroChoose/Hero@400002");
        Press("UIPanelHeroChoose/Btn@Choose");
        StartFight();
        Tap("TabButton@SpeedUp");
        EndFight(true);
        WaitFor("UIPanelUnitChoose");
        Unanswered(MsgID::C2SWarCnt);
        Press("UIPanelUnitChoose/Btn@Change");
        Wait(1);
        Press("UIPanelUnitChoose/Btn@Choose");

        StartFight();
        EndFight(false);
        WaitFor("UIPanelResult/Btn@No");
        Unanswered(MsgID::C2SChallengeSetLvl);
        Press("UIPanelResult/Btn@No");
        PressForVideo("UIPanelResult/Btn@Double");
        WaitForHome();
    }
};

TEST_P(LongSession, LeavesAProfileThatARestartDoesNotChange) {
    Begin();
    TakeMails();
    TakeDailyGifts();
    Shop();
    RaiseTheCollection();
    Recast();
    FinishTheChapter();
    PlayEndless();

    EXPECT_EQ(WasLogged("重连成功！"), GetParam());
    EXPECT_TRUE(Player().IsChapterUnlocked(LAST_OPEN_CHAPTER));
    EXPECT_EQ(Player().HeroInBattle(), BRAM);
    ExpectNoChangeAtARestart();
}

INSTANTIATE_TEST_SUITE_P(, LongSession, testing::Bool(),
                         [](const auto& test) { return test.param ? "LosingAnswers" : "Steady"; });

TEST_F(SameAsTheServer, ALoginInMidBattleKeepsTheRunAndUploadsWhatWasMissed) {
    SkipToHome({});
    Press("UIPanelChapter/Btn@Start");
    Press("UIPanelHeroChoose/Btn@Choose");
    StartFight();
    Server().CutConnections();
    Server().WithAccount(AccountName(), [](standin::Account& account) { account.Runs[0]->set_level(7); });
    Step(2);
    Run().AddEquipment(SWORD);
    // Its report cannot go out, so the win has to wait for the new connection.
    EndFight(true);
    WaitFor("UIPanelUnitChoose");
    EXPECT_FALSE(Find("UIPanelConfirm") || Find("UIPanelWaiting"));
    EXPECT_EQ(Run().CurLevelIndex(), 1);

    const int coins = Run().Coin();
    ExpectNoChangeAtARestart();
    const BattleChapter& stored = BattleChapter::Instance();
    EXPECT_EQ(std::pair(stored.CurLevelIndex, stored.Coin), std::pair(1, coins));
    EXPECT_THAT(stored.EquipmentList, testing::Contains(SWORD));
}

class WithoutTutorials : public SameAsTheServer {
protected:
    WithoutTutorials() : SameAsTheServer("GuideSettings.EnableGuide=false") {}
};

TEST_F(WithoutTutorials, TheFirstSummonIsPaidForOnBothSides) {
    SkipToHome({.Diamonds = 600, .TutorialsDone = false});
    Press("BottomTab0");
    Press("UIPanelHero/Btn@One");
    EXPECT_EQ(Player().Diamond(), 100);
    ExpectNoChangeAtARestart();
}

// The game's own transport, which can break the connection off in place of sending a request, so that the server
// never reads it.
class CuttingWire final : public NetworkWebSocket {
public:
    void ShutDown(bool /*force*/, bool stopAutoReconnect) override {
        mStopAutoReconnect = stopAutoReconnect;
        DropSocketAndRetry();
    }
    void SendMsg(std::string data) override {
        const CmdData packet = VardellSerializer::FromFrame(std::vector<std::uint8_t>(data.begin(), data.end()));
        if (mCutAt && packet.ProtoCmd == mCutAt && --mCutIn == 0) {
            mCutAt = 0;
            return ShutDown(false, false);
        }
        NetworkWebSocket::SendMsg(std::move(data));
    }
    // In place of the nth request of that class from now.
    void CutInPlaceOf(std::uint32_t message, int nth) {
        mCutAt = message;
        mCutIn = nth;
    }

private:
    std::uint32_t mCutAt = 0;
    int mCutIn = 0;
};

// The server's answers come only when the test lets them through, as over a slow network.
class SlowNetwork : public SameAsTheServer {
protected:
    void SetUp() override {
        SkipToHome({.PassedChapters = 5, .Diamonds = 200'000});
        StartSlow();
    }

    // At home, where the login has made both sides agree.
    void StartSlow() {
        mIsSlow = false;
        mUnderWay.clear();
        Restart();
        auto wire = std::make_unique<CuttingWire>();
        mWire = wire.get();
        BQNetwork::Instance().SetTransport(std::move(wire));
        mWire->ReceiveMsg([this](const std::string& frame) {
            const CmdData packet = VardellSerializer::FromFrame(std::vector<std::uint8_t>(frame.begin(), frame.end()));
            mIsSlow ? mUnderWay.push_back(packet) : MessageDispatcher::Instance().Dispatch(packet);
        });
        WaitForHome();
        // What the login's end asked goes once the login is through.
        Wait(1);
        mIsSlow = true;
    }

    // One message a frame, also those that come meanwhile.
    void LetThrough(std::size_t count = SIZE_MAX) {
        for (; count > 0 && !mUnderWay.empty(); --count) {
            MessageDispatcher::Instance().Dispatch(mUnderWay.front());
            mUnderWay.pop_front();
            Step();
        }
    }
    // Up to the first message of that class, which stays.
    void LetThroughUpTo(std::uint32_t message) {
        const auto isNext = [&] {
            while (!mUnderWay.empty() && mUnderWay.front().ProtoCmd != message) LetThrough(1);
            return !mUnderWay.empty();
        };
        ASSERT_TRUE(WaitUntil(isNext, 5)) << "no message " << message;
    }
    // Into a run of the last open chapter at its second level, with the answers let through until the test holds them.
    void EnterTheRunSlowly() {
        LetAllIn();
        Server().WithAccount(AccountName(), [](standin::Account& account) {
            PlaceServerRun(account, RunKind::Chapter, 1, LAST_OPEN_CHAPTER);
            account.Runs[0]->add_cardlst()->set_unitid(SQUIRE);
        });
        StartSlow();
        mIsSlow = false;
        Press("UIPanelChapter/Btn@Start");
    }
    // Before the test edits the account: what the game still has to send goes, after the answers that it waits for.
    void LetAllIn() {
        mIsSlow = false;
        LetThrough();
        Wait(1);
    }
    // Where the finger lands, whether or not something covers the node.
    Vec2 SpotOf(std::string_view path) { return ScreenRectOf(*WaitFor(path)).Center(); }

    bool mIsSlow = false;
    std::deque<CmdData> mUnderWay;
    CuttingWire* mWire = nullptr;
};

// A notice asked for is no new one, so its answer asks for nothing more.
TEST_F(SlowNetwork, AnAnswerToTheNoticesIsNoNewNotice) {
    Tap("Btn@Notice");
    LetThrough();
    WaitFor("UIPanelNotice");
    Close({"UIPanelNotice"});
    LetThrough();
    Wait(1);
    LetThrough();
    EXPECT_FALSE(Find("UIPanelNotice") || Find("UIPanelWaiting"));
}

// Both pages draw over one request and one answer, so a second draw must wait for the first one's answer, however
// the waiting panel is taken away meanwhile: by the answer to the notices that were asked for before, or otherwise.
TEST_F(SlowNetwork, ADrawWaitsForTheAnswerToTheOneUnderWay) {
    const std::pair<const char*, const char*> pages[] = {{"BottomTab0", "UIPanelHero"},
                                                         {"BottomTab1", "UIPanelTreasure"}};
    const std::pair<const char*, const char*> orders[] = {{"One", "Ten"}, {"Ten", "Ten"}, {"Ten", "One"}};
    for (const auto& [tab, page] : pages) {
        for (const auto& [first, second] : orders) {
            for (const bool isUncovered : {false, true}) {
                SCOPED_TRACE(Format("{0}: {1}, then {2}{3}", page, first, second, isUncovered ? ", uncovered" : ""));
                StartSlow();
                Tap("Btn@Notice");
                LetThroughUpTo(MsgID::S2CGetNoticeResp);
                LetThrough(1);
                WaitFor("UIPanelNotice");
                Close({"UIPanelNotice"});
                Press(tab);
                const Vec2 again = SpotOf(Format("{0}/Btn@{1}", page, second));
                Tap(Format("{0}/Btn@{1}", page, first));
                LetThroughUpTo(MsgID::S2CWarBuy);
                // A notice that pops up over the page is closed first.
                Close({"UIPanelNotice"});
                EXPECT_TRUE(Find("UIPanelWaiting"));
                if (isUncovered) UIUtils::ShowWaiting(false);
                Step();
                TapAt(again);
                LetThrough();
                Wait(1);
                LetThrough();
                Close({"UIPanelHeroObtain", "UIPanelTreasureObtain", "UIPanelNotice"});
                ExpectAgreement(Server());
            }
        }
    }
}

// A scene load closes every panel, and the waiting panel comes back after it while a request is unanswered. The
// battle's scene asks nothing that would show it.
TEST_F(SlowNetwork, AfterASceneLoadAnUnansweredRequestCoversTheScreenAgain) {
    Press("BottomTab0");
    Tap("UIPanelHero/Btn@Ten");
    LetThroughUpTo(MsgID::S2CWarBuy);
    LoadTheLastOpenChapter();
    EXPECT_TRUE(Find("UIPanelWaiting"));
    LetThrough();
    Wait(1);
    LetThrough();
    EXPECT_FALSE(Find("UIPanelWaiting"));
    ExpectAgreement(Server());
}

// With the connection lost for good, a scene load closes the retry dialog too, and it comes back after the load.
TEST_F(SameAsTheServer, AfterASceneLoadTheRetryDialogIsStillInReach) {
    SkipToHome({.PassedChapters = 5});
    StopServer();
    ASSERT_TRUE(WaitUntil([this] { return Find("UIPanelConfirm") != nullptr; }, 30)) << "no retry dialog";
    LoadTheLastOpenChapter();
    ASSERT_TRUE(Find("UIPanelConfirm/Btn@Yes"));
    EXPECT_FALSE(Find("UIPanelWaiting"));
    RestartServer();
    Tap("UIPanelConfirm/Btn@Yes");
    EXPECT_TRUE(WaitUntil([] { return WasLogged("重连成功！"); }, 10)) << "no login after the retry";
}

// An action that costs or grants, and the taps that lead to it, which are answered at once.
struct Deed {
    const char* Name;
    std::vector<const char*> Way;
    const char* Button;
    bool IsVideo;
    std::uint32_t Request, Answer;
    // The store's sheet that the button opens for goods paid with money.
    const char* Sheet = nullptr;
    // Written in the name field before the button.
    const char* NewName = nullptr;
};

const Deed DEEDS[] = {
    {"hero level-up",
     {"BottomTab0", "Hero@400002", "Btn@LevelUp"},
     "Btn@LevelUp",
     false,
     MsgID::C2SWarCompose,
     MsgID::S2CWarCompose},
    {"treasure star by video",
     {"BottomTab1", "UIPanelTreasure/Treasure@300001"},
     "Btn@Upgrade",
     true,
     MsgID::C2SWarCompose,
     MsgID::S2CWarCompose},
    {"recast",
     {"BottomTab3", "UIPanelEquipmentAwake/AwakeCard"},
     "Btn@Recast",
     false,
     MsgID::C2SEquipAwakenRefresh,
     MsgID::S2CEquipAwakenRefresh},
    {"endless ticket by video", {"Btn@Endless"}, "Btn@ADChallenge", true, MsgID::C2SWarCnt, MsgID::S2CWarCnt},
    {"ten hero draws", {"BottomTab0"}, "UIPanelHero/Btn@Ten", false, MsgID::C2SWarBuy, MsgID::S2CWarBuy},
    {"task reward", {"Btn@Task"}, "Tpl@Task[0]/Btn@Get", false, MsgID::C2SQuestGet, MsgID::S2CQuestGet},
    {"diamonds bought in the shop",
     {"Btn@ResourceShop"},
     "Cell 1/Btn@Buy",
     false,
     MsgID::C2SShopBuy,
     MsgID::S2CShopBuy,
     "StoreSheet/Btn@Buy"},
    {"the shop's free diamonds by video",
     {"Btn@ResourceShop"},
     "Cell 0/Btn@Free",
     true,
     MsgID::C2SShopBuy,
     MsgID::S2CShopBuy},
    {"monthly card's day",
     {"Btn@MonthlyCard"},
     "Btn@GetReward",
     false,
     MsgID::C2SShopMonthlyCardGet,
     MsgID::S2CShopMonthlyCardGet},
    {"daily diamonds by video", {}, "Btn@DailyDiamond", true, MsgID::C2SWarCnt, MsgID::S2CWarCnt},
    {"nickname change",
     {"Btn@Settings", "Btn@ChangeName"},
     "UIPanelChangeName/Btn@Sure",
     false,
     MsgID::C2SChangeNickname,
     MsgID::S2CChangeNickname,
     nullptr,
     "Bea"},
};

// The server answers requests in turn and the client books each answer as it comes, so a second tap while the first
// answer is on its way must be booked on its own, however the waiting panel has gone meanwhile: with the answer held
// back, or lost with a cut and held back when the login sends the request again.
TEST_F(SlowNetwork, EveryActionAskedTwiceIsBookedTwiceOnBothSides) {
    for (const Deed& action : DEEDS) {
        for (const bool isCut : {false, true}) {
            SCOPED_TRACE(Format("{0}{1}", action.Name, isCut ? ", cut" : ""));
            LetAllIn();
            Server().WithAccount(AccountName(), [](standin::Account& account) {
                account.Grant({{BRAM, 999}, {WHETSTONE, 99}, {STONES, 500}});
                for (auto& hero : *account.Profile->mutable_herolst())
                    if (hero.id() == BRAM) hero.set_lvl(1);
                for (auto& treasure : *account.Profile->mutable_treasurelst())
                    if (treasure.id() == WHETSTONE) treasure.set_lvl(1);
                auto& sword = (*account.Profile->mutable_lstawaken())[SWORD];
                sword.Clear();
                for (int slot = 1; slot <= 3; ++slot) sword.add_lstaffix()->set_awakeid(SWORD * 100 + slot);
                const DataTask& task = *TableTask::Instance().begin();
                account.Today.TaskProgress[task.TaskID] = task.ConditionVal;
                account.Today.TasksTaken.clear();
                account.Today.SilverCardTaken = account.Today.GoldCardTaken = false;
                account.Profile->set_dayssmallmonthlycard(30);
                account.Profile->set_daysbigmonthlycard(30);
                account.Profile->set_cntdailyreward(0);
                account.Purchases.clear();
                account.Profile->set_nickname("Ada");
            });
            StartSlow();
            mIsSlow = false;
            for (const char* way : action.Way) Press(way);
            if (action.NewName) Get<InputField>("Ipt@Name")->SetText(action.NewName);
            // Until the home screen has come in.
            Wait(1);
            mIsSlow = true;
            const Vec2 spot = SpotOf(action.Button);
            // What the button opens, unless a refusal comes in its place.
            const auto opens = [&](const char* path) { return WaitUntil([&] { return Find(path) != nullptr; }, 1); };
            const auto act = [&] {
                TapAt(spot);
                if (action.Sheet && opens(action.Sheet)) Tap(action.Sheet);
                if (action.IsVideo && opens("TestAdvert/Btn@Continue")) WatchVideo();
            };
            if (isCut) Server().LoseAnswerTo(action.Request);
            const auto relogins = [before = TimesLogged("重连成功！")] { return TimesLogged("重连成功！") - before; };
            act();
            // After a cut, the request goes out again at the end of the login, and the answer held back is its
            // repeat's.
            LetThroughUpTo(action.Answer);
            EXPECT_EQ(relogins(), isCut ? 1 : 0);
            // As a scene load does, or any other caller.
            Close({"UIPanelConfirm", "UIPanelWaiting"});
            act();
            LetThrough();
            Wait(1);
            LetThrough();
            Close({"UIPanelHeroObtain", "UIPanelReward", "UIPanelNotice"});
            ExpectAgreement(Server());
            Server().WithAccount(AccountName(), [](const standin::Account& account) {
                EXPECT_EQ(Player().Nickname(), account.Profile->nickname());
            });
        }
    }
}

// A level's start, tapped twice, and its win's report go with the waiting panel taken away while each answer is held
// back, and with the start's answer lost to a cut: both sides book one start and one win.
TEST_F(SlowNetwork, ALevelStartAndItsWinAreBookedOnceOnBothSides) {
    for (const bool isCut : {false, true}) {
        SCOPED_TRACE(isCut ? "cut" : "held back");
        EnterTheRunSlowly();
        ReadyFight();
        const Vec2 start = SpotOf("UIPanelBattle/Btn@Start");
        Wait(0.5f);
        mIsSlow = true;
        if (isCut) Server().LoseAnswerTo(MsgID::C2SWarFight);
        TapAt(start);
        LetThroughUpTo(MsgID::S2CWarFight);
        Close({"UIPanelConfirm", "UIPanelWaiting"});
        TapAt(start);
        Wait(0.2f);
        EndFight(true);
        LetThroughUpTo(MsgID::S2CWarSetMapLvl);
        Close({"UIPanelWaiting"});
        LetThrough();
        Wait(1);
        LetThrough();
        WaitFor("UIPanelUnitChoose");
        ExpectAgreement(Server());
        Server().WithAccount(AccountName(), [this](const standin::Account& account) {
            EXPECT_EQ(Run().CurLevelIndex(), static_cast<int>(account.Runs[0]->level()));
            EXPECT_EQ(Run().Coin(), static_cast<int>(account.Runs[0]->coin()));
        });
    }
}

// The report of a defeat is sent again after a reconnect, and the result screen waits for its answer however the
// first one missed it: sent while the connection was down, or with its answer lost.
TEST_F(SlowNetwork, ADefeatIsReportedOnceAcrossAReconnect) {
    for (const bool isAnswerLost : {false, true}) {
        for (const bool isUncovered : {false, true}) {
            SCOPED_TRACE(
                Format("{0}{1}", isAnswerLost ? "answer lost" : "cut before", isUncovered ? ", uncovered" : ""));
            EnterTheRunSlowly();
            StartFight();
            EndFight(false);
            const Vec2 no = SpotOf("UIPanelResult/Btn@No");
            Wait(0.5f);
            mIsSlow = true;
            if (isAnswerLost) {
                Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
            } else {
                Server().CutConnections();
                ASSERT_TRUE(WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
            }
            TapAt(no);
            LetThroughUpTo(MsgID::S2CWarSetMapLvl);
            EXPECT_TRUE(Find("UIPanelWaiting"));
            if (isUncovered) UIUtils::ShowWaiting(false);
            Step();
            TapAt(no);
            LetThrough();
            Wait(1);
            LetThrough();
            WaitFor("UIPanelResult/Btn@Get");
            ExpectAgreement(Server());
            // Or it comes back at the next start.
            Tap("UIPanelResult/Btn@Get");
        }
    }
}

constexpr int TEN_HERO_DRAWS = 4500;

int DiamondsOnTheServer(RunDriver& game) {
    int diamonds = 0;
    game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
        diamonds = static_cast<int>(account.Profile->gold());
    });
    return diamonds;
}

// A draw whose handling fails on the server gets no answer, so the server ends the connection: the game logs in again
// and sends it again, and it is paid once. The formal version has no watchdog that would end the connection itself.
TEST(FailedOnTheServer, ADrawIsSentAgainOnANewConnectionAndPaidOnce) {
    for (const bool isTestVersion : {false, true}) {
        SCOPED_TRACE(isTestVersion ? "test version" : "formal version");
        std::vector<std::string> settings = {"DeviceSettings.AdSeconds=1"};
        if (isTestVersion) settings.emplace_back("GameSettings.IsDebug=true");
        RunDriver game(settings);
        ExpectError("game.C2SWarBuy from");
        game.SkipToHome({.PassedChapters = 5, .Diamonds = 20'000});
        ASSERT_EQ(BQGame::GetSettings<GameSettings>().IsTestVer(), isTestVersion);
        game.Tap(game.WaitFor("BottomTab0"));
        game.Wait(1);
        game.Server().FailHandlingOf(MsgID::C2SWarBuy);
        game.Tap(game.WaitFor("UIPanelHero/Btn@Ten"));
        EXPECT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelHeroObtain") && !game.Find("UIPanelWaiting"); }, 10));
        game.Wait(1);
        EXPECT_EQ(DiamondsOnTheServer(game), 20'000 - TEN_HERO_DRAWS);
        EXPECT_EQ(PlayerData::Instance().Diamond(), 20'000 - TEN_HERO_DRAWS);
        ExpectAgreement(game.Server());
    }
}

// A draw whose answer a cut lost is sent again and taken for a repeat, which the profile that follows it puts right:
// the screens show what the player holds, not the answer booked on top of what the login brought.
TEST(RepeatedOnTheServer, AfterARepeatedDrawTheScreensShowWhatThePlayerHolds) {
    struct Case {
        const char* Name;
        const char* Tab;
        const char* Page;
        const char* Obtained;
    };
    const Case cases[] = {{"a hero ten-draw", "BottomTab0", "UIPanelHero", "UIPanelHeroObtain"},
                          {"a treasure ten-draw", "BottomTab1", "UIPanelTreasure", "UIPanelTreasureObtain"}};
    for (const Case& made : cases) {
        SCOPED_TRACE(made.Name);
        RunDriver game;
        game.SkipToHome({.PassedChapters = 5, .Diamonds = 20'000});
        game.Tap(game.WaitFor(made.Tab));
        game.Wait(1);
        game.Server().LoseAnswerTo(MsgID::C2SWarBuy);
        game.Tap(game.WaitFor(std::string(made.Page) + "/Btn@Ten"));
        ASSERT_TRUE(game.WaitUntil([&] { return game.Find(made.Obtained) && !game.Find("UIPanelWaiting"); }, 10));
        game.Wait(3);
        const int held = 20'000 - TEN_HERO_DRAWS;
        ASSERT_EQ(DiamondsOnTheServer(game), held);
        EXPECT_EQ(PlayerData::Instance().Diamond(), held);
        ExpectScreensShowWhatIsHeld(game);
        ExpectAgreement(game.Server());
    }
}

// The server takes for sent again only what comes before the game's answer to its ping after the login's last answer.
// When that ping comes late, a draw tapped meanwhile with the panel taken away has the bytes of one whose receipt was
// lost: it is new all the same, and paid.
TEST_F(SameAsTheServer, ADrawTappedBeforeTheLoginsPingComesIsNew) {
    // A frame that comes late holds back all that follow it.
    LoseATenDraw(&standin::StandInServer::LoseReceiptOf,
                 [this](const CmdData& packet) { return packet.ProtoCmd == MsgID::S2CMsgKnPingReq || !mHeld.empty(); });
    Close({"UIPanelHeroObtain"});
    Wait(0.5f);
    // As any caller that takes the panel away.
    Close({"UIPanelWaiting"});
    Tap(WaitFor("UIPanelHero/Btn@Ten"));
    Wait(0.5f);
    LetTheHeldThrough();
    Wait(1.5f);
    EXPECT_EQ(DiamondsOnTheServer(*this), 20'000 - 2 * TEN_HERO_DRAWS);
    Close({"UIPanelHeroObtain"});
    ExpectAgreement(Server());
}

int HeroLevelOnTheServer(RunDriver& game, int heroID) {
    int level = 0;
    game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
        for (const auto& hero : account.Profile->herolst())
            if (static_cast<int>(hero.id()) == heroID) level = static_cast<int>(hero.lvl());
    });
    return level;
}

// A second level-up, tapped while the connection is down, has the bytes of a first one of its start that the server
// carried out on the connection before. While the first is unanswered the request layer holds the second back, so it
// goes after the first one's repeat. Once the first is answered but its receipt lost, the second waits until the server
// has read the reply that confirms the first, which the login after the cut brings about, so it is not taken for the
// first one's repeat. Both are carried out either way.
TEST_F(SameAsTheServer, ALevelUpTappedWhileDownWithTheBytesOfAnUnconfirmedOne) {
    struct Case {
        const char* Name;
        void (standin::StandInServer::*Lose)(std::uint32_t);
        int Levels;
    };
    const Case cases[] = {{"the first one's answer lost", &standin::StandInServer::LoseAnswerTo, 2},
                          {"the first one's receipt lost", &standin::StandInServer::LoseReceiptOf, 2}};
    SkipToHome({.PassedChapters = 5, .Diamonds = 200'000}, [](standin::Account& account) {
        account.Grant({{BRAM, 9999}});
    });
    // The first tap unlocks the hero, and the later ones raise it.
    for (const char* way : {"BottomTab0", "Hero@400002", "Btn@LevelUp"}) Press(way);
    Wait(1);
    for (const Case& made : cases) {
        SCOPED_TRACE(made.Name);
        const int before = HeroLevelOnTheServer(*this, BRAM);
        const int relogins = TimesLogged("重连成功！");
        (Server().*made.Lose)(MsgID::C2SWarCompose);
        Tap(WaitFor("Btn@LevelUp"));
        ASSERT_TRUE(WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
        // As any caller that takes the panel away, and past the double tap that an answer under the finger swallows.
        Close({"UIPanelConfirm", "UIPanelWaiting"});
        Wait(DOUBLE_TAP_SECONDS);
        Tap(WaitFor("Btn@LevelUp"));
        ASSERT_FALSE(BQNetwork::Instance().IsConnected()) << "the second tap came too late";
        ASSERT_TRUE(WaitUntil([&] { return TimesLogged("重连成功！") > relogins; }, 10)) << "no login again";
        Wait(2);
        Close({"UIPanelConfirm"});
        EXPECT_EQ(HeroLevelOnTheServer(*this, BRAM) - before, made.Levels);
        ExpectAgreement(Server());
        Wait(1);
    }
}

// A level-up to the top whose answer is lost: the login after the cut brings the hero at the top, and the answer that
// the request sent again gets is booked on that hero by the level that it gives, without a fault.
TEST_F(SameAsTheServer, ALevelUpToTheTopWhoseAnswerIsLostIsBookedOnTheHeroThatTheLoginBrought) {
    const int top = static_cast<int>(TableHero::Instance().GetData(BRAM)->FragmentNeeded.size());
    ASSERT_GT(top, 1);
    SkipToHome({.PassedChapters = 5}, [](standin::Account& account) { account.Grant({{BRAM, 9999}}); });
    // The first tap unlocks the hero, and the later ones raise it.
    for (const char* way : {"BottomTab0", "Hero@400002", "Btn@LevelUp"}) Press(way);
    Wait(1);
    while (HeroLevelOnTheServer(*this, BRAM) < top - 1 && !HasFailure()) {
        Tap(WaitFor("Btn@LevelUp"));
        Wait(1);
    }
    const int relogins = TimesLogged("重连成功！");
    Server().LoseAnswerTo(MsgID::C2SWarCompose);
    Tap(WaitFor("Btn@LevelUp"));
    ASSERT_TRUE(WaitUntil([&] { return TimesLogged("重连成功！") > relogins; }, 10)) << "no login again";
    Wait(2);
    Close({"UIPanelConfirm"});
    EXPECT_EQ(HeroLevelOnTheServer(*this, BRAM), top);
    EXPECT_EQ(Player().HeroDic().at(BRAM), top);
    ExpectAgreement(Server());
}

constexpr int MERGES = 2;  // the daily task that a merge advances

int TaskCountOnTheServer(RunDriver& game, int taskID) {
    int count = 0;
    game.Server().WithAccount(game.AccountName(),
                              [&](standin::Account& account) { count = account.Today.TaskProgress[taskID]; });
    return count;
}

// The second of two equal asks follows the first one's answer, as a task step waits for it or a tap comes before the
// ping after it, and the connection breaks off in place of it, so that the server never reads it: it must go only
// once the server knows that the first one's answer came, or the login after the cut sends it again with the first
// one's bytes and the server takes it for the first one's repeat.
TEST_F(SlowNetwork, AnEqualAskCutOffBehindAnAnswerIsCarriedOutAfterTheCut) {
    Server().WithAccount(AccountName(), [](standin::Account& account) { account.Grant({{BRAM, 9999}}); });
    StartSlow();
    mIsSlow = false;
    // The first tap unlocks the hero, and the later ones raise it.
    for (const char* way : {"BottomTab0", "Hero@400002", "Btn@LevelUp"}) Press(way);
    Close({"UIPanelHeroInfo"});
    struct Case {
        const char* Name;
        std::vector<const char*> Way;
        const char* Button;  // none for task steps, which the battle makes
        std::uint32_t Request, Answer;
        std::function<int()> Count;
        int Times;
    };
    const Case cases[] = {
        {"two task steps",
         {},
         nullptr,
         MsgID::C2SWarCnt,
         MsgID::S2CWarCnt,
         [this] { return TaskCountOnTheServer(*this, MERGES); },
         2},
        {"two ten-draws",
         {"BottomTab0"},
         "UIPanelHero/Btn@Ten",
         MsgID::C2SWarBuy,
         MsgID::S2CWarBuy,
         [this] { return -DiamondsOnTheServer(*this) / TEN_HERO_DRAWS; },
         2},
        {"two level-ups",
         {"Hero@400002"},
         "Btn@LevelUp",
         MsgID::C2SWarCompose,
         MsgID::S2CWarCompose,
         [this] { return HeroLevelOnTheServer(*this, BRAM); },
         2},
    };
    for (const Case& asked : cases) {
        SCOPED_TRACE(asked.Name);
        mIsSlow = false;
        for (const char* way : asked.Way) Press(way);
        Wait(1);
        const int before = asked.Count();
        const auto relogins = [before = TimesLogged("重连成功！")] { return TimesLogged("重连成功！") - before; };
        mIsSlow = true;
        mWire->CutInPlaceOf(asked.Request, 2);
        if (asked.Button) {
            const Vec2 spot = SpotOf(asked.Button);
            TapAt(spot);
            LetThroughUpTo(asked.Answer);
            // The ping that follows the answer is still on its way, past a double tap.
            LetThrough(1);
            Wait(DOUBLE_TAP_SECONDS);
            // As any caller that takes the panel away.
            Close({"UIPanelHeroObtain", "UIPanelWaiting"});
            TapAt(spot);
        } else {
            for (int step = 0; step < 2; ++step) TaskManager::Instance().CheckCondition(TaskCondition::MergeUnit, 1, 1);
        }
        Step();
        mIsSlow = false;
        LetThrough();
        ASSERT_TRUE(WaitUntil([&] { return relogins() > 0; }, 10)) << "no cut in place of the second";
        Wait(2);
        Close({"UIPanelHeroObtain", "UIPanelConfirm"});
        EXPECT_EQ(asked.Count() - before, asked.Times);
        ExpectAgreement(Server());
    }
}

// During a login the request layer holds what the player asks, whatever the panel shows: the endless run asked
// for then, with the same request as the login's last question, must not be taken for the login's end, which would
// confirm the ten-draw that the login is to send again, and have it paid twice.
TEST_F(SameAsTheServer, WhatIsAskedDuringALoginWaitsForItsEnd) {
    LoseATenDraw(&standin::StandInServer::LoseAnswerTo, [](const CmdData&) { return true; });
    // As any caller that takes the panel away.
    Close({"UIPanelConfirm", "UIPanelWaiting"});
    Tap(WaitFor("BottomTab2"));
    Tap(WaitFor("Btn@Endless"));
    Wait(0.5f);
    LetTheHeldThrough();
    Wait(2);
    EXPECT_EQ(DiamondsOnTheServer(*this), 20'000 - TEN_HERO_DRAWS);
    Close({"UIPanelHeroObtain", "UIPanelEndlessChallengeRank"});
    ExpectAgreement(Server());
}

// A draw whose handling fails every time ends each connection that sends it again. After a few tries the player is
// told, has the screen back and may try again, and once the fault has gone the draw is paid once. So too with the
// debug page on, whose watch over a silent connection must not start a login while the player is asked.
TEST(FailedOnTheServer, ARequestThatAlwaysFailsIsGivenUpUntilThePlayerTriesAgain) {
    for (const bool isDebug : {false, true}) {
        SCOPED_TRACE(isDebug ? "with the debug page" : "without the debug page");
        RunDriver game(
            {"DeviceSettings.AdSeconds=1", isDebug ? "GameSettings.IsDebug=true" : "GameSettings.IsDebug=false"});
        ExpectError("game.C2SWarBuy from");
        game.SkipToHome({.PassedChapters = 5, .Diamonds = 20'000});
        game.Tap(game.WaitFor("BottomTab0"));
        game.Wait(1);
        bool isFaulty = true;
        // Armed again whenever it has failed.
        const auto failsUntil = [&](const std::function<bool()>& condition) {
            return game.WaitUntil(
                [&] {
                    if (isFaulty) game.Server().FailHandlingOf(MsgID::C2SWarBuy);
                    return condition();
                },
                30);
        };
        game.Server().FailHandlingOf(MsgID::C2SWarBuy);
        game.Tap(game.WaitFor("UIPanelHero/Btn@Ten"));
        ASSERT_TRUE(failsUntil([&] { return game.Find("UIPanelConfirm/Btn@Yes") != nullptr; })) << "nobody told";
        // The player was signed in and asked for a draw: the dialog speaks of no sign-in, in either language.
        EXPECT_THAT(game.Get<Text>("UIPanelConfirm/Txt@Content")->GetText(), testing::Not(testing::HasSubstr("sign")));
        LanguageManager::Instance().SetLangType(SystemLanguage::ChineseSimplified);
        EXPECT_THAT(BQUtils::GetLangTxt("Net_SignInFailTip"), testing::Not(testing::HasSubstr("登录")));
        LanguageManager::Instance().SetLangType(SystemLanguage::English);
        const long logins = TimesLogged("重连成功！");
        const long connections = TimesLogged("socket connected!!!");
        EXPECT_GE(logins, 2);
        // The fault is armed no more: a draw sent meanwhile would be paid.
        game.Wait(3 * BQNetwork::HEART_BEAT_DELTA);
        EXPECT_EQ(TimesLogged("重连成功！"), logins) << "it goes on logging in";
        EXPECT_EQ(TimesLogged("socket connected!!!"), connections) << "it goes on connecting";
        EXPECT_TRUE(game.Find("UIPanelConfirm/Btn@Yes")) << "the dialog went away by itself";
        EXPECT_FALSE(game.Find("UIPanelWaiting"));
        EXPECT_TRUE(WasLogged("请求多次失败！"));
        EXPECT_EQ(DiamondsOnTheServer(game), 20'000) << "sent while the player was asked";

        isFaulty = false;
        // No request has the id 0, so the fault armed last is gone.
        game.Server().FailHandlingOf(0);
        game.Tap("UIPanelConfirm/Btn@Yes");
        EXPECT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelHeroObtain") && !game.Find("UIPanelWaiting"); }, 10));
        game.Wait(1);
        EXPECT_EQ(DiamondsOnTheServer(game), 20'000 - TEN_HERO_DRAWS);
        EXPECT_EQ(PlayerData::Instance().Diamond(), 20'000 - TEN_HERO_DRAWS);
        ExpectAgreement(game.Server());
    }
}

// A login that never gets through, however early it ends, counts as a failed try: after a few the game stops logging
// in, tells the player, at home or in the launcher at the first start, and goes through once the fault has gone.
TEST(FailedOnTheServer, ALoginThatNeverGetsThroughIsGivenUpUntilThePlayerTriesAgain) {
    struct Case {
        const char* Name;
        std::uint32_t Fails;
        bool AtFirstStart;
    };
    const Case cases[] = {{"its run question fails, at home", MsgID::C2SWarGet, false},
                          {"its day's turn is refused, at home", MsgID::C2SMsgLoginReq, false},
                          {"its run question fails, at the first start", MsgID::C2SWarGet, true}};
    for (const Case& made : cases) {
        SCOPED_TRACE(made.Name);
        RunDriver game;
        ExpectError("failed and changed nothing");
        game.SkipToHome({.PassedChapters = 1});
        game.Wait(1);
        if (made.AtFirstStart) game.Restart();
        game.Server().FailHandlingOfEvery(made.Fails);
        if (!made.AtFirstStart) game.Server().CutConnections();
        const char* retry = made.AtFirstStart ? "PopInfo/Btn@Yes" : "UIPanelConfirm/Btn@Yes";
        ASSERT_TRUE(game.WaitUntil([&] { return game.Find(retry) != nullptr; }, 30)) << "nobody told";
        EXPECT_TRUE(WasLogged("请求多次失败！"));
        // What the logins asked may have been carried out: what failed is getting through.
        const char* content = made.AtFirstStart ? "PopInfo/Txt@Content" : "UIPanelConfirm/Txt@Content";
        EXPECT_EQ(game.Get<Text>(content)->GetText(), BQUtils::GetLangTxt("Net_SignInFailTip"));
        const long connections = TimesLogged("socket connected!!!");
        game.Wait(5);
        EXPECT_EQ(TimesLogged("socket connected!!!"), connections) << "it goes on connecting";
        EXPECT_FALSE(game.Find("UIPanelWaiting"));

        game.Server().FailHandlingOfEvery(0);
        game.Tap(retry);
        EXPECT_TRUE(game.WaitUntil([&] { return ProcedureManager::Instance().IsCurrent<ProcedureMain>(); }, 10));
        game.Wait(2);
        EXPECT_FALSE(game.Find("UIPanelWaiting"));
        EXPECT_FALSE(game.Find(retry));
        ExpectAgreement(game.Server());
    }
}

// The settling question after each login goes unanswered: each login is ended within the bound, on the game's clock,
// and counts as a failed try, so that the player is told and may try again.
TEST(FailedOnTheServer, AnUnansweredSettlingQuestionEndsTheLoginWithinTheBound) {
    RunDriver game;
    game.SkipToHome({.PassedChapters = 1});
    game.Wait(1);
    game.Server().DropAnswersTo(MsgID::C2SGetServerTime);
    game.Server().CutConnections();
    ASSERT_TRUE(game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
    const long connections = TimesLogged("socket connected!!!");
    ASSERT_TRUE(game.WaitUntil([&] { return TimesLogged("socket connected!!!") > connections; }, 5));
    // The first login waits past the bound, and the next one comes soon after it.
    game.Wait(BQNetwork::ANSWER_BOUND - 1);
    EXPECT_EQ(TimesLogged("socket connected!!!"), connections + 1);
    ASSERT_TRUE(game.WaitUntil([&] { return TimesLogged("socket connected!!!") > connections + 1; }, 3))
        << "no bound on the wait";
    ASSERT_TRUE(
        game.WaitUntil([&] { return game.Find("UIPanelConfirm/Btn@Yes") != nullptr; }, 3 * BQNetwork::ANSWER_BOUND))
        << "nobody told";
    EXPECT_FALSE(game.Find("UIPanelWaiting"));

    game.Server().DropAnswersTo(0);
    game.Tap("UIPanelConfirm/Btn@Yes");
    game.Wait(2);
    EXPECT_TRUE(BQNetwork::Instance().IsConnected());
    EXPECT_FALSE(game.Find("UIPanelWaiting"));
    EXPECT_FALSE(game.Find("UIPanelConfirm"));
    ExpectAgreement(game.Server());
}

// A change of the run's coins that the server carried out, whose answer a stop of the game lost: the next start has it
// once on both sides, a purchase charged once and delivered, a won level's coins paid once.
TEST(StoppedOnTheWay, AChangeOfTheCoinsWhoseAnswerAStopLostIsMadeOnceOnBothSides) {
    constexpr int COINS = 570, CHAPTER = PlayerData::FIRST_CHAPTER_ID;
    constexpr int SHOP_LEVEL = 4, FIGHT_LEVEL = 2;
    for (const bool isPurchase : {true, false}) {
        SCOPED_TRACE(isPurchase ? "a purchase" : "a won level's coins");
        RunDriver game;
        const auto serverCoins = [&game] {
            int coins = -1;
            game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
                coins = static_cast<int>(account.Coins[static_cast<int>(BattleModeType::Chapter)]);
            });
            return coins;
        };
        game.SkipToHome({.PassedChapters = 1}, [&](standin::Account& account) {
            auto& run = account.Runs[0].Value;
            run.Clear();
            run.set_chapter(CHAPTER);
            run.set_level(isPurchase ? SHOP_LEVEL : FIGHT_LEVEL);
            run.set_coin(COINS);
            auto& card = *run.add_cardlst();
            card.set_unitid(SQUIRE);
            card.set_isinbattle(true);
            card.mutable_coord()->set_x(2);
            card.mutable_coord()->set_y(1);
            PlaceServerRun(account, RunKind::Chapter, isPurchase ? SHOP_LEVEL : FIGHT_LEVEL, CHAPTER);
            account.Coins[static_cast<int>(BattleModeType::Chapter)] = COINS;
        });
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
        ASSERT_EQ(game.Run().Coin(), COINS);
        game.Server().LoseAnswerTo(MsgID::C2SWarCoin);
        int price = 0;
        if (isPurchase) {
            ASSERT_TRUE(game.Find("UIPanelBattleShop"));
            BattleShopList& shelf = *game.Get<BattleShopList>("BattleShopList@Main");
            price = shelf.Goods(0).GoodsPrice;
            game.Tap(shelf.Cells().at(0)->GetNode());
            game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
        } else {
            if (game.Find("UIPanelBlessChoose")) game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
            game.Wait(0.5f);
            game.Tap("UIPanelBattle/Btn@Start");
            game.Wait(0.2f);
            BattleField::Instance().DelOver(true);
        }
        ASSERT_TRUE(game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }, 10)) << "the change never went";
        const int paid = serverCoins();
        ASSERT_NE(paid, COINS) << "the server never carried it out";
        if (isPurchase) {
            EXPECT_EQ(paid, COINS - price);
        }

        game.QuitAndContinue();
        game.Wait(2);
        EXPECT_EQ(serverCoins(), paid) << "carried out twice";
        EXPECT_EQ(game.Run().Coin(), paid) << "lost on the device";
        if (isPurchase) {
            EXPECT_EQ(game.Run().CardList().size(), 2u) << "charged and not delivered";
            EXPECT_TRUE(game.Get<BattleShopList>("BattleShopList@Main")->Goods(0).IsSoldOut);
        }
        ExpectAgreement(game.Server());
    }
}

// Another device has changed the run's coins five times since the level's start: a device that counts its changes
// from the first again (a new install, this one) has its purchase carried out all the same, once.
TEST(StoppedOnTheWay, ANewInstallsChangeOfTheCoinsIsNotTakenForAnotherDevicesCarriedOutBefore) {
    constexpr int COINS = 570, CHAPTER = PlayerData::FIRST_CHAPTER_ID, SHOP_LEVEL = 4;
    constexpr int CHAPTER_MODE = static_cast<int>(BattleModeType::Chapter);
    struct Case {
        const char* Name;
        std::function<void(standin::Account&)> OtherDevice;
    };
    for (const Case& test : {
             Case{"an older device, numbering in no series",
                  [](standin::Account& account) { account.CoinSteps[CHAPTER_MODE] = 5; }},
             Case{"a device with a series of its own",
                  [](standin::Account& account) { account.SeriesSteps[CHAPTER_MODE][1] = 5; }},
         }) {
        SCOPED_TRACE(test.Name);
        RunDriver game;
        const auto serverCoins = [&game] {
            int coins = -1;
            game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
                coins = static_cast<int>(account.Coins[CHAPTER_MODE]);
            });
            return coins;
        };
        game.SkipToHome({.PassedChapters = 1}, [&](standin::Account& account) {
            auto& run = account.Runs[0].Value;
            run.Clear();
            run.set_chapter(CHAPTER);
            run.set_level(SHOP_LEVEL);
            run.set_coin(COINS);
            auto& card = *run.add_cardlst();
            card.set_unitid(SQUIRE);
            card.set_isinbattle(true);
            card.mutable_coord()->set_x(2);
            card.mutable_coord()->set_y(1);
            PlaceServerRun(account, RunKind::Chapter, SHOP_LEVEL, CHAPTER);
            account.Coins[CHAPTER_MODE] = COINS;
            test.OtherDevice(account);
        });
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
        ASSERT_TRUE(game.Find("UIPanelBattleShop"));
        BattleShopList& shelf = *game.Get<BattleShopList>("BattleShopList@Main");
        const int price = shelf.Goods(0).GoodsPrice;
        game.Tap(shelf.Cells().at(0)->GetNode());
        game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
        game.Wait(1);
        EXPECT_EQ(game.Run().Coin(), COINS - price);
        EXPECT_EQ(serverCoins(), COINS - price) << "taken for a change carried out already";

        game.QuitAndContinue();
        game.Wait(2);
        EXPECT_EQ(serverCoins(), COINS - price) << "carried out twice";
        EXPECT_EQ(game.Run().Coin(), COINS - price);
        ExpectAgreement(game.Server());
    }
}

}  // namespace
}  // namespace threefold
