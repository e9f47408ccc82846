#pragma once

#include <cstdint>

// Every message that has a command id, as X(package, class, module, sub).
// clang-format off
#define FOR_EACH_MESSAGE(X) \
    /* keep-alive */ \
    X(game, C2SMsgKnPingResp, 0, 1000) \
    X(game, S2CMsgKnPingReq, 0, 1) \
    /* version check */ \
    X(game, C2SCheckVer, 1, 4) \
    X(game, S2CCheckVer, 1, 103) \
    /* account and login */ \
    X(game, C2SMsgLoginReq, 100, 1) \
    X(game, C2SRegisterNickname, 100, 2) \
    X(game, C2SUserBaseReq, 100, 3) \
    X(game, C2SGetCliIPReq, 100, 4) \
    X(game, C2SGetNoticeReq, 100, 9) \
    X(game, C2SChangeNickname, 100, 12) \
    X(game, C2SGetServerTime, 100, 13) \
    X(game, C2SBattleSettlementStart, 100, 14) \
    X(game, C2SBattleSettlementEnd, 100, 15) \
    X(game, C2SBattleSettlementAd, 100, 16) \
    X(game, C2SRoomNumGet, 100, 20) \
    X(game, C2SRoomNumRemove, 100, 21) \
    X(game, C2SGetMoneyInfo, 100, 25) \
    X(game, C2SSetAppearance, 100, 26) \
    X(game, C2SGiftGet, 100, 27) \
    X(game, C2SServerInfo, 100, 90) \
    X(game, S2CCloseClient, 100, 100) \
    X(game, S2CMsgLoginResp, 100, 101) \
    X(game, S2CRegisterNickname, 100, 102) \
    X(game, S2CUserBaseResp, 100, 103) \
    X(game, S2CGetCliIPResp, 100, 104) \
    X(game, S2CUserUpgrade, 100, 105) \
    X(game, S2CGetNoticeResp, 100, 109) \
    X(game, S2CChangeNickname, 100, 112) \
    X(game, S2CGetServerTime, 100, 121) \
    X(game, S2CBattleSettlementStart, 100, 122) \
    X(game, S2CBattleSettlementEnd, 100, 123) \
    X(game, S2CBattleSettlementAd, 100, 124) \
    X(game, S2CRoomNumGet, 100, 130) \
    X(game, S2CGetMoneyInfo, 100, 135) \
    X(game, S2CSetAppearance, 100, 136) \
    X(game, S2CGiftGet, 100, 137) \
    X(game, S2CServerInfo, 100, 191) \
    /* warehouse */ \
    X(rep, C2SRepGetInfo, 101, 1) \
    X(rep, C2SRepSellItem, 101, 2) \
    X(rep, C2SRepUpdate, 101, 3) \
    X(rep, S2CRepGetInfo, 101, 10000) \
    X(rep, S2CRepSellItem, 101, 10001) \
    X(rep, S2CRepUpdate, 101, 10002) \
    /* chat */ \
    X(game, C2SChatCreateRoom, 102, 1) \
    X(game, C2SChatServerChat, 102, 2) \
    X(game, S2CChatCreateRoom, 102, 10000) \
    X(game, S2CChatServerChat, 102, 10001) \
    /* shop */ \
    X(game, C2SShopInfo, 103, 1) \
    X(game, C2SShopReadyOrder, 103, 2) \
    X(game, C2SShopBuy, 103, 3) \
    X(game, C2SShopMonthlyCardGet, 103, 4) \
    X(game, S2CShopInfo, 103, 10000) \
    X(game, S2CShopReadyOrder, 103, 10001) \
    X(game, S2CShopBuy, 103, 10002) \
    X(game, S2CShopMonthlyCardGet, 103, 10003) \
    /* pass */ \
    X(game, C2SPassInfo, 104, 1) \
    X(game, C2SPassReward, 104, 2) \
    X(game, S2CPassInfo, 104, 10000) \
    X(game, S2CPassReward, 104, 10001) \
    /* quest */ \
    X(game, C2SQuestInfo, 106, 1) \
    X(game, C2SQuestGet, 106, 2) \
    X(game, C2SQuestUseItem, 106, 3) \
    X(game, S2CQuestInfo, 106, 10000) \
    X(game, S2CQuestGet, 106, 10001) \
    X(game, S2CQuestUseItem, 106, 10002) \
    /* war (run state and in-run purchases) */ \
    X(game, C2SWarGet, 107, 1) \
    X(game, C2SWarSet, 107, 2) \
    X(game, C2SWarBuy, 107, 3) \
    X(game, C2SWarCompose, 107, 4) \
    X(game, C2SWarSetMapLvl, 107, 5) \
    X(game, C2SWarSetHero, 107, 6) \
    X(game, C2SWarCnt, 107, 7) \
    X(game, C2SWarClientSet, 107, 8) \
    X(game, C2SWarGuide, 107, 9) \
    X(game, C2SWarWear, 107, 10) \
    X(game, C2SWarCoin, 107, 11) \
    X(game, C2SWarFight, 107, 12) \
    X(game, S2CWarGet, 107, 1000) \
    X(game, S2CWarSet, 107, 1001) \
    X(game, S2CWarBuy, 107, 1002) \
    X(game, S2CWarCompose, 107, 1003) \
    X(game, S2CWarSetMapLvl, 107, 1004) \
    X(game, S2CWarSetHero, 107, 1005) \
    X(game, S2CWarCnt, 107, 1006) \
    X(game, S2CWarClientSet, 107, 1007) \
    X(game, S2CWarGuide, 107, 1008) \
    X(game, S2CWarWear, 107, 1009) \
    X(game, S2CWarCoin, 107, 1010) \
    X(game, S2CWarFight, 107, 1011) \
    /* rank */ \
    X(game, C2SRankInfo, 108, 1) \
    X(game, S2CRankInfo, 108, 1000) \
    /* sign-in */ \
    X(game, C2SSignSet, 109, 1) \
    X(game, C2SSignInfo, 109, 2) \
    X(game, S2CSignSet, 109, 10000) \
    X(game, S2CSignInfo, 109, 10001) \
    /* mail */ \
    X(game, C2SMailInfoReq, 110, 1) \
    X(game, C2SMailRead, 110, 2) \
    X(game, C2SMailGet, 110, 3) \
    X(game, C2SMailDel, 110, 4) \
    X(game, C2SMailGetAll, 110, 5) \
    X(game, C2SMailDelAll, 110, 6) \
    X(game, S2CMailInfoBegin, 110, 10000) \
    X(game, S2CMailInfo, 110, 10001) \
    X(game, S2CMailInfoEnd, 110, 10002) \
    X(game, S2CGmMailInfoBegin, 110, 10003) \
    X(game, S2CGmMailInfo, 110, 10004) \
    X(game, S2CGmMailInfoEnd, 110, 10005) \
    X(game, S2CMailRead, 110, 10006) \
    X(game, S2CMailGet, 110, 10007) \
    X(game, S2CMailDel, 110, 10008) \
    X(game, S2CMailAdd, 110, 10009) \
    X(game, S2CMailGetAll, 110, 10010) \
    X(game, S2CMailDelAll, 110, 10011) \
    X(game, S2CGmMailAdd, 110, 10013) \
    X(game, S2CGmMailDel, 110, 10014) \
    /* challenge (endless ranking) */ \
    X(game, C2SChallengeInfo, 111, 1) \
    X(game, C2SChallengeSetLvl, 111, 2) \
    X(game, S2CChallengeInfo, 111, 1000) \
    X(game, S2CChallengeSetLvl, 111, 1001) \
    /* equipment awakening */ \
    X(game, C2SEquipAwakenInfo, 112, 1) \
    X(game, C2SEquipAwakenUnlock, 112, 2) \
    X(game, C2SEquipAwakenConfirm, 112, 3) \
    X(game, C2SEquipAwakenRefresh, 112, 4) \
    X(game, S2CEquipAwakenInfo, 112, 1000) \
    X(game, S2CEquipAwakenUnlock, 112, 1001) \
    X(game, S2CEquipAwakenConfirm, 112, 1002) \
    X(game, S2CEquipAwakenRefresh, 112, 1003)
// clang-format on

namespace threefold {

// The command id of each message, under the name of its class.
struct MsgID {
#define DECLARE_ID(package, Name, module, sub) static constexpr uint32_t Name = module | sub << 16;
    FOR_EACH_MESSAGE(DECLARE_ID)
#undef DECLARE_ID
};

}  // namespace threefold
