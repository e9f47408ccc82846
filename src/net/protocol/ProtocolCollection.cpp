/*
 * Sends the player's requests to draw hero fragments and treasures, to upgrade and choose heroes
 * and to star and equip treasures, and passes the outcome to the caller's callback. Each request
 * method takes one path: in a local test it calls back before it returns, otherwise it fills a
 * message and hands it to Ask with an answer step and the callback. The answer steps written here
 * call back only for an answer that is not refused, so a caller must not count on being called.
 * Booking a draw or a level is left to the callback.
 */
#include "data/PlayerData.h"
#include "net/protocol/LocalDraws.h"
#include "net/protocol/Request.h"

namespace threefold {
using namespace request;

namespace {

using TreasuresCallback = Delegate<void(const std::vector<int>&)>;

// Both answers are of one class and typ, so either takes the other's.
constexpr Operation HERO_DRAW{.Key = "C2SWarBuy", .Slot = "BuyHeroFragment"};
constexpr Operation TREASURE_DRAW{.Key = HERO_DRAW.Key, .Slot = "BuyTreasure"};

game::C2SWarBuy BuyMessage(uint32_t typ) {
    game::C2SWarBuy message;
    message.set_typ(typ);
    return message;
}

// The kind decides whether the item id names a hero or a treasure.
game::C2SWarCompose ComposeMessage(ComposeKind kind, int itemID) {
    game::C2SWarCompose message;
    message.set_typ(Typ(kind));
    message.set_itemid(itemID);
    return message;
}

// EquipTreasure adds the slot and the treasure to this message, while a change of scheme leaves
// both unset.
game::C2SWarWear WearMessage(WearKind kind, int schemeIndex) {
    game::C2SWarWear message;
    message.set_typ(Typ(kind));
    message.set_suitidx(schemeIndex);
    return message;
}

void OnBuyHeroFragmentResp(const game::S2CWarBuy& answer, const ProtocolUtils::ItemsCallback& onFragments) {
    if (!Refused(answer, "Net_HeroBuyError")) onFragments(ToItemPairs(answer.itemlst()));
}

void OnBuyTreasureResp(const game::S2CWarBuy& answer, const TreasuresCallback& onTreasures) {
    if (Refused(answer, "Net_TreasureBuyError")) return;
    // Each copy has a pair of its own, so the counts say nothing.
    std::vector<int> treasures;
    // The list is flat, an id and then its count, so steps of two land on the ids: 7, 1, 9, 1, 7,
    // 1 gives 7, 9, 7, with the second copy kept. An accepted answer without items still calls
    // back, with an empty list.
    for (int i = 0; i < answer.itemlst_size(); i += 2) treasures.push_back(answer.itemlst(i));
    onTreasures(treasures);
}

// The caller books the level that the answer gives, not one more than it holds: a login between the ask and the answer
// may have brought it already.
auto CallWithLevelOrTip(const char* tipKey) {
    // The lambda keeps only the pointer to the key, which must still be valid when the answer
    // comes; the callers pass string literals.
    return [tipKey](const game::S2CWarCompose& answer, const ProtocolUtils::NumberCallback& done) {
        if (!Refused(answer, tipKey)) done(static_cast<int>(answer.lvl()));
    };
}

}  // namespace

void ProtocolUtils::BuyHeroFragment(HeroFragmentBuyType type, const ItemsCallback& onFragments) {
    if (IsLocalTest()) return onFragments(LocalDraws::GetHero(type));
    Ask<game::S2CWarBuy>(HERO_DRAW, BuyMessage(Typ(type)), OnBuyHeroFragmentResp, onFragments);
}

void ProtocolUtils::UpgradeHero(bool isMerge, int heroID, const NumberCallback& done) {
    // The 0 stands in for a level here, so the callback must not take it for one that the server
    // gave.
    if (IsLocalTest()) return done(0);
    const auto kind = isMerge ? ComposeKind::MergeHero : ComposeKind::UpgradeHero;
    Ask<game::S2CWarCompose>({"C2SWarCompose"}, ComposeMessage(kind, heroID),
                             CallWithLevelOrTip("Net_HeroUpgradeError"), done);
}

void ProtocolUtils::ChooseHero(int heroID, const Action& done) {
    if (IsLocalTest()) return done();
    game::C2SWarSetHero message;
    message.set_heroid(heroID);
    Ask<game::S2CWarSetHero>({.Key = "C2SWarSetHero", .ChangesTaskCounts = true}, message,
                             CallOrTip("Net_HeroOutError"), done);
}

void ProtocolUtils::BuyTreasure(TreasureBuyType type, const TreasuresCallback& onTreasures) {
    if (IsLocalTest()) return onTreasures(LocalDraws::GetTreasure(type));
    Ask<game::S2CWarBuy>(TREASURE_DRAW, BuyMessage(Typ(type)), OnBuyTreasureResp, onTreasures);
}

// The two draws share a key but wait in slots of their own, so both slots are asked.
bool ProtocolUtils::IsDrawing() {
    const PendingRequests& pending = PendingRequests::Instance();
    return pending.IsWaiting(HERO_DRAW.Slot) || pending.IsWaiting(TREASURE_DRAW.Slot);
}

void ProtocolUtils::AddTreasureStar(bool isStarFull, int treasureID, const NumberCallback& done) {
    if (IsLocalTest()) return done(0);
    const auto kind = isStarFull ? ComposeKind::TreasureStar : ComposeKind::TreasureAd;
    Ask<game::S2CWarCompose>({"C2SWarComposeAddTreasureStar"}, ComposeMessage(kind, treasureID),
                             CallWithLevelOrTip("Net_TreasureUpgradeError"), done);
}

void ProtocolUtils::EquipTreasure(int slotIndex, int treasureID, const Action& done) {
    if (IsLocalTest()) return done();
    // The scheme is read at the ask, so the message names the one in use then, even if the player
    // switches before the answer.
    auto message = WearMessage(WearKind::Slot, PlayerData::Instance().CurSlotSchemeIdx());
    message.set_idx(slotIndex);
    message.set_itemid(treasureID);
    Ask<game::S2CWarWear>({.Key = "C2SWarComposeEqiupTreasure", .ChangesTaskCounts = true}, message,
                          CallOrTip("Net_WearError"), done);
}

void ProtocolUtils::SetSlotScheme(int schemeIndex, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CWarWear>({.Key = "C2SWarComposeSetSlotScheme", .ChangesTaskCounts = true},
                          WearMessage(WearKind::Scheme, schemeIndex), CallOrTip("Net_SchemeError"), done);
}

}  // namespace threefold
