/*
 * Plays the game's requests against a server and checks both the direct answers and the account
 * state left behind. ASK takes a request in protobuf text form and yields its answer, Profile()
 * shows what the account holds afterwards, and WithAccount, Give, PassDays and Restart bring about
 * states that requests alone would reach slowly or not at all. Within a test the requests build on
 * one account's state, so most expected numbers are running totals and moving or dropping a step
 * shifts those after it.
 */
#include "standin/server/ServerFixture.h"

namespace threefold::standin {
namespace {

TEST_F(Server, KeepsCoinsForEachModeFromTheLevelStartAndNotFromUploads) {
    // An endless run's first level.
    mServer->WithAccount("ada", [](Account& ada) { ada.Profile->set_unlockchapternew(9001); });
    ASK(ChallengeSetLvl, Format("typ: 1 weekEnd: {0}", ASK(ChallengeInfo).weekend()));
    EXPECT_THAT(ASK(WarFight, "typ: 1 coin: 10"), Has("Result: 0 coin: 10"));
    EXPECT_THAT(ASK(WarCoin, "typ: 1 num: 4 battleType: 1"), Has("Result: 0 typ: 1 coin: 6"));
    // The upload claims 10 coins again, but the account still holds 10 - 4 = 6, so spending 7 is
    // refused and the balance stays. Had the upload counted, the 7 would have been covered.
    ASK(WarSet, "typ: 1 coin: 10");
    EXPECT_THAT(ASK(WarCoin, "typ: 1 num: 7 battleType: 1"), Has("Result: 3 coin: 6"));
    // Here typ 0 gains and typ 1 spends, while battleType picks the balance. The same gain of 2
    // makes 6 + 2 = 8 in the endless mode, but only 2 in mode 0, which had no coins so far.
    EXPECT_THAT(ASK(WarCoin, "typ: 0 num: 2 battleType: 1"), Has("coin: 8"));
    EXPECT_THAT(ASK(WarCoin, "typ: 0 num: 2 battleType: 0"), Has("coin: 2"));
}

TEST_F(Server, SettlesAChapterAsTheResultScreenDoes) {
    // Pairs a report with the profile expected after it; the gold adds up from row to row. The
    // lost level 2 brings 8, its first win 60, the doubling another 60 and a later win only 30. A
    // second doubling of the same result adds nothing. The last row replays an earlier chapter: it
    // pays 1, while chapter and level stay at the furthest point reached.
    const std::pair<const char*, const char*> steps[] = {
        {"typ: 3 chapter: 9001 level: 2", "gold: 0"},
        {"typ: 0 chapter: 9001 level: 1", "gold: 0 unlockChapterNew: 0 chapter: 9001 level: 1"},
        {"typ: 1 chapter: 9001 level: 2", "gold: 8"},
        {"typ: 0 chapter: 9001 level: 2", "gold: 68 unlockChapterNew: 9001"},
        // Another level's result, left on show on another device, doubles nothing of this one.
        {"typ: 3 chapter: 9001 level: 1", "gold: 68"},
        {"typ: 3 chapter: 9001 level: 2", "gold: 128"},
        {"typ: 3 chapter: 9001 level: 2", "gold: 128"},
        {"typ: 0 chapter: 9001 level: 2", "gold: 158"},
        // The twenty-first chapter plays the three levels of the first.
        {"typ: 0 chapter: 9021 level: 2", "gold: 758 unlockChapterNew: 9021"},
        {"typ: 0 chapter: 9002 level: 0", "gold: 759 unlockChapterNew: 9021 chapter: 9021 level: 2"},
    };
    for (const auto& [report, profile] : steps) {
        // Each result is of a run that plays, as the game's do, from its chapter's first level, after the chapter
        // before it: as if the chapters up to the twentieth had been passed.
        game::C2SWarSetMapLvl level;
        // Parsed only to learn which levels must be played first; the same text is then sent as
        // the request and matched against the answer.
        google::protobuf::TextFormat::ParseFromString(report, &level);
        if (level.chapter() == 9021)
            mServer->WithAccount("ada", [](Account& ada) { ada.Profile->set_unlockchapternew(9020); });
        // A report for level 2 first starts and wins levels 0 and 1. Typ 3 is left out here and at
        // the start below, because it doubles a result already settled and belongs to no new run.
        for (std::uint32_t won = 0; level.typ() != 3 && won < level.level(); ++won) {
            ASK(WarFight, Format("chapter: {0} level: {1}", level.chapter(), won));
            ASK(WarSetMapLvl, Format("chapter: {0} level: {1}", level.chapter(), won));
        }
        if (level.typ() != 3) ASK(WarFight, Format("chapter: {0} level: {1}", level.chapter(), level.level()));
        EXPECT_THAT(ASK(WarSetMapLvl, report), Has(report));
        EXPECT_THAT(Profile(), Has(profile)) << report;
    }
}

TEST_F(Server, AnswersEachCounterInTheFormThatTheClientBooks) {
    // The endless challenge and the awakening, whose videos give tickets and locks, are open.
    mServer->WithAccount("ada",
                         [](Account& account) { account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER + 4); });
    // The order matters: the second 100 is refused because the first was paid, and 301 fails until
    // 201 has given something to use up. The answers differ in form: 201 answers 6 both times, the
    // amount added, whereas 301 answers 11, the balance left of 6 + 6 - 1. 206 answers a growing
    // total.
    const std::pair<int, const char*> steps[] = {
        {100, "goldAdd: 100"},
        {100, "Result: RECEIVED_ERR goldAdd: 0"},
        {102, "goldAdd: 30"},
        {103, "goldAdd: 200"},
        {200, "cardBranch: 5"},
        {300, "cardBranch: 5"},
        {301, "Result: ITEM_NOT_ENOUGH"},
        {201, "cardAcc: 6"},
        {201, "cardAcc: 6"},
        {301, "cardAcc: 11"},
        {203, "Result: SUCCESS"},
        {205, "cardChallengeAd: 1"},
        {205, "Result: NOT_ENOUGH_AD_CNT"},
        {206, "numAwakeLock: 1"},
        {206, "numAwakeLock: 2"},
    };
    for (const auto& [typ, answer] : steps) {
        EXPECT_THAT(ASK(WarCnt, Format("typ: {0} val: 1", typ)), Has(Format("typ: {0} {1}", typ, answer)));
    }
    // The gold is the sum of the paid answers, 100 + 30 + 200 = 330; the refused repeat added
    // nothing.
    EXPECT_THAT(Profile(), Has("gold: 330 cardBranch: 5 cardAcc: 11 cardChallengeAd: 1 cardChallengeAdNum: 1 "
                               "cntShare: 1 cntGameLike: 1 cntGamePublish: 0 cntDailyReward: 1"));
    // A new day clears the day's counts, cardChallengeAdNum and cntDailyReward, but leaves the
    // card already earned and the share count.
    PassDays(1);
    EXPECT_THAT(Profile(), Has("cardChallengeAd: 1 cardChallengeAdNum: 0 cntShare: 1 cntDailyReward: 0"));
}

TEST_F(Server, GivesTheTutorialsDrawsFreeAndChargesForTheRest) {
    // itemlst is a flat list of item id and amount in turn, so this draw gave 20 of 400002.
    EXPECT_THAT(ASK(WarBuy, "typ: 1").itemlst(), ElementsAre(400002, 20));
    EXPECT_THAT(ASK(WarBuy, "typ: 4").itemlst(), ElementsAre(300001, 1));
    // Once this step of the guide is reported, a typ 4 draw has to be paid for, and the account
    // has no gold yet.
    ASK(WarGuide, "typ: 1 value: 1");
    EXPECT_THAT(ASK(WarBuy, "typ: 4"), Has("Result: NOT_ENOUGH_MONEY"));
    EXPECT_THAT(ASK(WarBuy, "typ: 1"), Has("Result: NOT_ENOUGH_MONEY")) << "its draw is given once, though the hero "
                                                                           "tutorial is not reported finished";

    EXPECT_THAT(ASK(WarBuy, "typ: 0").itemlst(), ElementsAre(400001, testing::Ge(1u)));
    EXPECT_THAT(ASK(WarBuy, "typ: 0"), Has("Result: NOT_ENOUGH_AD_CNT"));

    // Item 101 is booked as gold. The ten draws and the single one after them cost 5000 together,
    // which leaves the 1 checked below.
    Give({{101, 5001}});
    const auto ten = ASK(WarBuy, "typ: 5").itemlst();
    ASSERT_EQ(ten.size(), 20);
    // Ids stand at the even places of the ten pairs. Every fourth draw is the better one, and the
    // tutorial's free draw counts as the first: indexes 2 and 6 here are the fourth and eighth
    // draws. The single draw that follows is the twelfth, so the count must carry over between
    // requests.
    for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(ten[2 * draw], draw % 4 == 2 ? 300002u : 300001u) << draw;
    EXPECT_THAT(ASK(WarBuy, "typ: 4").itemlst(), ElementsAre(300002, 1));
    EXPECT_THAT(Profile(), Has("gold: 1 adYx: 0 adBw: 1 cntBw: 0"));
    // One from the tutorial and eight of the ten; the other two were 300002.
    EXPECT_EQ(Profile().itemset().at(300001), 9u);
    PassDays(1);
    EXPECT_THAT(Profile(), Has("adYx: 1"));
}

TEST_F(Server, RaisesHeroesForFragmentsAndTreasuresForVideos) {
    EXPECT_THAT(ASK(WarSetHero, "heroId: 400002"), Has("Result: NOT_UNLOCKED"));
    // Unlocking and raising the hero take 20 fragments together, so 19 cover the unlock but leave
    // the raise short. The 9 given later make 28 in all, and 8 remain at the end.
    Give({{400002, 19}, {300001, 3}});
    EXPECT_THAT(ASK(WarCompose, "typ: 0 itemId: 400002"), Has("Result: SUCCESS"));
    EXPECT_THAT(ASK(WarCompose, "typ: 1 itemId: 400002"), Has("Result: ITEM_NOT_ENOUGH"));
    Give({{400002, 9}});
    // A hero already unlocked is refused without a charge, otherwise the final 8 would not come
    // out.
    EXPECT_THAT(ASK(WarCompose, "typ: 0 itemId: 400002"), Has("Result: UNLOCKED"));
    EXPECT_THAT(ASK(WarCompose, "typ: 1 itemId: 400002"), Has("Result: SUCCESS"));
    EXPECT_THAT(ASK(WarCompose, "typ: 1 itemId: 400002"), Has("Result: REACHED_TOP_LEVEL"));
    ASK(WarSetHero, "heroId: 400002");

    // Typ 3 counts a video and typ 2 raises the star. Unlike hero fragments, the copies of a
    // treasure are not used up: all 3 are still in the item set below.
    ASK(WarCompose, "typ: 3 itemId: 300001");
    EXPECT_THAT(Profile(), Has("treasureLst {id: 300001 adNum: 1}"));
    ASK(WarCompose, "typ: 2 itemId: 300001");
    ASK(WarWear, "typ: 1 suitIdx: 2");
    ASK(WarWear, "itemId: 300001 idx: 4 suitIdx: 2");

    const auto profile = Profile();
    EXPECT_THAT(profile, Has("heroId: 400002 heroLst {id: 400001 lvl: 1} heroLst {id: 400002 lvl: 2} curSuitIdx: 2 "
                             "treasureLst {id: 300001 lvl: 1} "
                             "itemSet {key: 300001 value: 3} itemSet {key: 400002 value: 8}"));
    // Wearing at index 4 of a suit with nothing in it fills the places before it with zeros.
    EXPECT_THAT(profile.weartreasurelst(2).treasurelst(), ElementsAre(0, 0, 0, 0, 300001));
}

// Its first star needs 3 copies and 1 video, its second 6 copies and 2 videos. The client asks for a star with the last
// video, and the server raises it only for the copies held and the videos that it has counted itself, also across a
// restart. A star asked for without them is refused and changes nothing.
TEST_F(Server, RaisesATreasuresStarOnlyForTheCopiesHeldAndTheVideosItCounted) {
    const auto ask = [&](int typ) { return ASK(WarCompose, Format("typ: {0} itemId: 300003", typ)).result(); };
    // Gives the treasure's whole record as text, or an empty string if there is none, so that an
    // exact comparison also catches a field that should be gone, such as adNum after a raise. The
    // text is built while the local profile, which the iterator points into, still lives.
    const auto record = [&] {
        const auto profile = Profile();
        const auto found = std::ranges::find(profile.treasurelst(), 300003u, &game::PbTreasureOne::id);
        return found == profile.treasurelst().end() ? std::string() : found->ShortDebugString();
    };
    constexpr int STAR = 2, VIDEO = 3;
    EXPECT_EQ(ask(STAR), em::NOT_UNLOCKED);
    Give({{300003, 1}});
    EXPECT_EQ(ask(STAR), em::ITEM_NOT_ENOUGH);
    EXPECT_EQ(ask(STAR), em::ITEM_NOT_ENOUGH);
    EXPECT_EQ(record(), "");
    Give({{300003, 2}});
    EXPECT_EQ(ask(STAR), em::SUCCESS);
    EXPECT_EQ(record(), "id: 300003 lvl: 1");

    // With 3 copies and no video both conditions fail, and the copies are reported first. At 6
    // copies only the video is lacking. One counted video is then enough for a star that needs
    // two, as the star request itself stands for the last one.
    EXPECT_EQ(ask(STAR), em::ITEM_NOT_ENOUGH);
    Give({{300003, 3}});
    EXPECT_EQ(ask(STAR), em::NOT_ENOUGH_AD_CNT);
    EXPECT_EQ(record(), "id: 300003 lvl: 1");
    EXPECT_EQ(ask(VIDEO), em::SUCCESS);
    // The restart falls between the counted video and the star, so the star succeeds only if the
    // count was stored.
    Restart();
    EXPECT_EQ(record(), "id: 300003 lvl: 1 adNum: 1");
    EXPECT_EQ(ask(STAR), em::SUCCESS);
    EXPECT_EQ(record(), "id: 300003 lvl: 2");
    EXPECT_EQ(ask(STAR), em::REACHED_TOP_LEVEL);
    EXPECT_EQ(ask(VIDEO), em::REACHED_TOP_LEVEL);
    // The copies given, 1 + 2 + 3 = 6, are all still held after both stars.
    EXPECT_THAT(Profile(), Has("itemSet {key: 300003 value: 6}"));
}

TEST_F(Server, RecastsUnlockedAffixesAndChargesForTheLocks) {
    // The awakening opens after five chapters.
    mServer->WithAccount("ada",
                         [](Account& account) { account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER + 4); });
    // Each slot opens after its trial's start.
    const auto unlock = [&](int slot) {
        ASK(WarFight, Format("typ: 2 chapter: 210{0}", slot));
        return ASK(EquipAwakenUnlock, Format("equipId: 21 awakeID: 210{0}", slot)).equip();
    };
    Give({{109, 25}, {110, 4}});
    const std::string first = unlock(3).DebugString();
    EXPECT_EQ(unlock(3).DebugString(), first) << "a repeated request does not roll again";
    EXPECT_THAT(ASK(EquipAwakenRefresh, "equipId: 21 awakeID: 2103"), Has("result: 1")) << "slots are still closed";
    unlock(1);
    // Copies the list, since the message it comes from is a temporary that ends with this
    // statement.
    const auto old = unlock(2).lstaffix();

    // The ids listed are rolled anew and the open slots left out are locked. Naming only 2102
    // locks two slots: up to here 10 of the 25 stones and 3 of the 4 locks are gone, so the same
    // request fails next for want of locks.
    const auto recast = ASK(EquipAwakenRefresh, "equipId: 21 awakeID: 2102");
    EXPECT_THAT(recast, Has("numRecastStone: 15 numAwakeLock: 1"));
    ASSERT_EQ(recast.equip().lstaffixnew_size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(recast.equip().lstaffixnew(i), Has(Format("awakeID: {0} affixID: 7", 2101 + i)));
        // Only index 1, slot 2102, may differ from before. The affixes come in slot order,
        // although the slots were opened as 3, 1, 2.
        EXPECT_EQ(recast.equip().lstaffixnew(i).attrval() == old[i].attrval(), i != 1);
    }
    EXPECT_THAT(ASK(EquipAwakenRefresh, "equipId: 21 awakeID: 2102"), Has("result: 1")) << "too few locks";
    // Typ 1 drops the new roll and keeps the old affixes; typ 0 below takes the new ones.
    EXPECT_EQ(ASK(EquipAwakenConfirm, "equipId: 21 typ: 1").equip().lstaffix(1).attrval(), old[1].attrval());

    // With all three slots listed nothing is locked, so the single lock left does not stand in the
    // way.
    const auto again = ASK(EquipAwakenRefresh, "equipId: 21 awakeID: [2101, 2102, 2103]").equip();
    ASK(EquipAwakenConfirm, "equipId: 21 typ: 0");
    // The first confirmation emptied the list of new affixes, and a repeat must not overwrite the
    // kept ones with nothing.
    ASK(EquipAwakenConfirm, "equipId: 21 typ: 0");
    const auto kept = Profile().lstawaken().at(21);
    EXPECT_EQ(kept.lstaffix(0).attrval(), again.lstaffixnew(0).attrval());
    EXPECT_EQ(kept.lstaffixnew_size(), 0);
}

TEST_F(Server, RanksPlayersByProgressAndByTreasures) {
    mServer->WithAccount("bo", [](Account& bo) { bo.Profile->set_chapter(9002); });
    mServer->WithAccount("idle", [](Account&) {});
    for (const char* level : {"chapter: 9001 level: 0", "chapter: 9001 level: 1"}) {
        ASK(WarFight, level);
        ASK(WarSetMapLvl, level);
    }
    // By the treasures held: 7 copies of one whose rate is 10.
    Give({{300001, 7}});
    // The progress score is chapter * 1000 + level: 9001 and 1 make 9001001, which stands below
    // 9002000 for chapter 9002 at level 0. The account without progress is not expected in the
    // list.
    EXPECT_THAT(ASK(RankInfo, "typ: 0"), Has("myNum: 9001001 lst {UID: 100002 Head: 1001 Data: 9002000} "
                                             "lst {UID: 100001 Head: 1001 Data: 9001001}"));
    EXPECT_THAT(ASK(RankInfo, "typ: 1"), Has("typ: 1 myNum: 70 lst {UID: 100001 Head: 1001 Data: 70}"));
}

TEST_F(Server, RunsAnEndlessWeekFromEntryToPrize) {
    const auto week = ASK(ChallengeInfo);
    EXPECT_THAT(week, Has("UID: 100001 Status: 1"));
    EXPECT_EQ(Calendar::DayOf(week.weekend()), Calendar::DayOf(mNow) + 5);
    // Sends the weekEnd read at the start each time, even after the week has turned, which the
    // late typ 4 request below relies on.
    const auto step = [&](int typ, int level = 0) {
        return ASK(ChallengeSetLvl, Format("typ: {0} lvl: {1} weekEnd: {2}", typ, level, week.weekend()));
    };
    EXPECT_THAT(step(1), Has("result: 4"));
    mServer->WithAccount("ada", [](Account& ada) { ada.Profile->set_unlockchapternew(9001); });
    EXPECT_THAT(step(2), Has("result: 3"));
    EXPECT_THAT(step(1), Has("result: 0 typ: 1"));
    EXPECT_THAT(step(1), Has("result: 3"));
    // Levels are won one at a time, each after its start.
    for (int level = 1; level <= 6; ++level) {
        // WarFight counts levels from 0 and the challenge from 1, so level 6 is started as 5.
        ASK(WarFight, Format("typ: 1 chapter: 1 level: {0}", level - 1));
        step(0, level);
    }
    // Reporting a lower level afterwards does not lower the best, which is still 6 four days
    // later.
    step(0, 2);
    // Typ 3 pays for the run and typ 5 pays the same once more: 60 + 60 gold and 12 + 12 stones. A
    // second typ 5 is refused.
    EXPECT_THAT(step(3, 6), Has("goldAdd: 60 numRecastStoneAdd: 12"));
    EXPECT_THAT(step(5), Has("result: 0"));
    EXPECT_THAT(step(5), Has("result: 1"));
    EXPECT_THAT(Profile(), Has("gold: 120 numRecastStone: 24 cardChallenge: 0"));

    PassDays(4);
    EXPECT_THAT(ASK(ChallengeInfo), Has("myNum: 6"));
    EXPECT_THAT(step(1), Has("result: 0"));
    ASK(WarSet, "typ: 1 chapter: 1 level: 6");
    // This is the fifth day, the week's end. It makes the old weekEnd invalid and clears both the
    // saved run and the score.
    PassDays(1);
    EXPECT_THAT(step(4), Has("result: 5"));
    EXPECT_THAT(ASK(WarGet, "typ: 1"), Has("chapter: 0 level: 0"));
    EXPECT_THAT(ASK(ChallengeInfo), Has("myNum: 0"));
    std::vector<std::string> mails;
    mServer->WithAccount("ada", [&](Account& ada) {
        for (const auto& mail : ada.Mails) mails.push_back(mail->body());
    });
    // The five days passed, 4 + 1, each bring a daily mail for rank 1, and the week's mail comes
    // after them.
    EXPECT_THAT(mails, ElementsAre("", "day 1", "day 1", "day 1", "day 1", "day 1", "week 1"));
}

// While no request comes the ranking stands still, so a turn pays every day that passed by the same ranks, and the
// week's prizes once. The week's turn clears the ranking: a clock moved years ahead pays no more than that.
TEST_F(Server, PaysEachDayThatPassedByItsRanksAndEachWeekOnce) {
    mServer->WithAccount("ada", [](Account& ada) { ada.EndlessScore = 9; });
    mServer->WithAccount("bo", [](Account& bo) { bo.EndlessScore = 4; });
    const auto mails = [&](const std::string& name) {
        std::vector<std::string> bodies;
        mServer->WithAccount(name, [&](Account& account) {
            for (const auto& mail : account.Mails) bodies.push_back(mail->body());
        });
        return bodies;
    };
    // From a Wednesday to a Saturday, then on twenty years.
    PassDays(3);
    EXPECT_THAT(mails("ada"), ElementsAre("", "day 1", "day 1", "day 1"));
    EXPECT_THAT(mails("bo"), ElementsAre(""));
    // Only two daily mails are added, since the week ends five days after the Wednesday. The
    // weekly prize follows, and the cleared ranking pays nothing for the remaining years. Second
    // place gets no daily mail, only the weekly one.
    PassDays(20 * 365);
    EXPECT_THAT(mails("ada"), ElementsAre("", "day 1", "day 1", "day 1", "day 1", "day 1", "week 1"));
    EXPECT_THAT(mails("bo"), ElementsAre("", "week 2"));
    // Eight days cross another week's end, yet with no new score the count stays at 1 + 5 + 1 = 7.
    PassDays(8);
    EXPECT_EQ(mails("ada").size(), 7u);
}

}  // namespace
}  // namespace threefold::standin
