/*
 * Builds the small world that the test server plays by, and speaks to the SDK's back end as the
 * client does. Pay makes a receipt with TokenOf and hands it to Post, which seals the parameters,
 * sends them through PostRaw and deciphers the reply. The default salt, the cipher key and the
 * store key used here must equal SignSalt, CipherKey and StoreKey in SmallWorld, or the server
 * refuses the requests.
 */
#include "standin/server/ServerFixture.h"

#include "engine/crypto/Crypto.h"

namespace threefold::standin {

ServerContent Server::SmallWorld() {
    ServerContent content;
    const Json values = Json::parse(R"({
        "NewAccount": {"head": 1001, "heroId": 400001, "heroLst": [{"id": 400001, "lvl": 1}], "cardBranch": 1},
        "Draws": {"OnePrice": 500, "TenPrice": 4500, "AdsPerDay": 1, "GuideFragments": 20},
        "RerollsPerAd": 5,
        "Endless": {"FreeEntriesPerDay": 1, "DailyMail": {"Body": "day {0}"},
                    "WeeklyMail": {"Body": "week {0}"}},
        "GoldCard": {"Days": 2, "DailyItems": [101, 9]},
        "NoAdGoods": [3],
        "WelcomeMail": {"Title": "Hello", "Items": [101, 50, 105, 2]},
        "Notices": [{"Title": "One"}],
        "GiftCodes": {"GIFT": [109, 7]},
        "SensitiveWords": ["idiot", "笨蛋"],
        "TreasureFullCount": 4, "TreasureStarAddition": 0.5, "ADSpeedUpCount": 6, "ShareDiamond": 100, "DailyDiamond": 200,
        "CircleTaskList": [{"RwdType": "WXAdmire", "Reward": 30}],
        "GuideTreasureList": [300001], "GuideHeroFragmentList": [400002], "SlotUnlockChapters": [0, 0, 0, 0, 0],
        "CipherKey": "key", "SignSalt": "salt", "StoreKey": "store key"})");
    // One object fills both structures, so each has to put up with the keys meant for the other.
    FromJson(values, content.Rules);
    FromJson(values, content.Settings);

    content.Affixes.Merge("AffixID,MinAttrVal,MaxAttrVal,AffixWeight\n 7,1,1000000,1\n 8,1,1,0");
    content.Chapters.Merge("ChapterID,VictoryGem,FailGem\n 9001,10,4\n 9002,1,1\n 9021,100,1");
    // A level's id is its chapter's id and three more digits: 9001 has three levels and 9002 has
    // one.
    content.Levels.Merge("LevelID\n 9001001\n 9001002\n 9001003\n 9002001");
    // Quotes keep a list with commas in one cell, here an item and its number.
    content.EndlessRewards.Merge("ID,MinRanking,MaxRanking,Reward\n 10001,1,1,\"101,1\"\n 20001,1,9,\"101,2\"");
    content.Equipment.Merge("EquipmentID,EquipmentQuality\n 21,2");
    // The endless challenge opens after one chapter, gives a ticket for one video a day and pays 10 diamonds and 2
    // stones a level.
    content.Globals.Merge(
        "id,value2\n 10054,3\n 10059,10\n 10060,1\n 10061,2\n 10062,1\n 10063,10\n 10064,2\n 10065,1");
    content.Heroes.Merge("HeroID,FragmentNeeded,HeroWeight\n 400001,10,1\n 400002,\"15,5\",0");
    content.Treasures.Merge(
        "TreasureID,TreasureQuality,TreasureWeight,UpgradePrice,UpgradeAD,Rate\n 300001,2,1000000,1,,10\n "
        "300002,4,1,1,,\n"
        " 300003,1,0,\"3,6\",\"1,2\",");
    // Goods 1 and 3 name the product that an order must be for. Goods 2 name none and are free.
    content.Mall.Merge(
        "Id,Type,MoneyType,Reward,RewardNum,ProductID\n 1,1,1,5001,3,p.one\n 2,1,2,5001,1,\n 3,4,1,,,p.card");
    content.Rewards.Merge("Id,Item,Num\n 5001,101,100");
    // The rows are out of order on purpose of the lookup: a day is found by its ID, not by its
    // place.
    content.SignDays.Merge("ID,RewardItem,RewardItemNumber\n 2,101,20\n 1,101,10\n 3,102,1");
    content.Tasks.Merge(R"(TaskID,Condition,ConditionID,ConditionVal,TaskRewardItem,TaskRewardNum,TaskActivation
                           1,9,2,2,101,5,40
                           2,1,0,600,101,5,10
                           3,3,0,99,101,5,10
                           4,5,0,1,101,5,10)");
    // The condition of 40 equals the activation of task 1, so that task alone opens the chest.
    content.Chests.Merge("id,Type,ActivationCondition,ActivationRewardItem,ActivationRewardNum\n 1,1,40,110,3");
    return content;
}

// The parameters travel in a header and go out as given, so a test can send junk and look at the
// bare status.
HttpResponse Server::PostRaw(const std::string& path, const std::string& params) {
    return Fetch(mDriver, {.Url = mServer->Url() + path, .Method = "POST", .Headers = {{"params", params}}});
}

std::string Server::Seal(Json params, const std::string& salt) {
    params["ts"] = "5";
    const auto text = [&](const char* key) { return params.value(key, std::string()); };
    // The names and their order are fixed, and a field that params lacks counts as empty: with
    // none given, the text is
    // "saltplatform=packagename=channel=appversion=appversioncode=language=ip=ts=5".
    params["sign"] = crypto::Md5Hex(
        Format("{0}platform={1}packagename={2}channel={3}appversion={4}appversioncode={5}language={6}ip={7}ts=5", salt,
               text("platform"), text("package_name"), text("channel"), text("app_version"), text("app_version_code"),
               text("language"), text("ip")));
    // Hex makes the enciphered bytes fit for a header.
    return crypto::ToHex(crypto::XxteaEncrypt(params.dump(), "key"));
}

Json Server::Post(const std::string& path, Json params, const std::string& salt) {
    const auto response = PostRaw(path, Seal(std::move(params), salt));
    // value() throws when the body is not hex or does not decipher, so a reply judged by its
    // status goes through PostRaw.
    return Json::parse(crypto::XxteaDecrypt(crypto::FromHex(response.Body).value(), "key").value());
}

std::string Server::TokenOf(const std::string& orderId, const std::string& productId, const std::string& key) {
    // The line break keeps the two ids apart: without it, "GPA.1" with "2p" would sign the same
    // text as "GPA.12" with "p".
    return crypto::HmacSha256Hex(key, orderId + '\n' + productId);
}

// Only reports the order; the goods come when ShopBuy claims the same order id. The code is 0 for
// a new order and 430 for one already known.
Json Server::Pay(const std::string& orderId, const std::string& productId) {
    return Post("/velk/report/iap",
                {{"order_id", orderId}, {"product_id", productId}, {"purchase_token", TokenOf(orderId, productId)}});
}

}  // namespace threefold::standin
