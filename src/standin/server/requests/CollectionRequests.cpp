// Heroes and treasures: drawing, raising and choosing them.

#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

constexpr std::uint32_t TREASURE_GUIDE = 1, HERO_GUIDE = 2;
constexpr int MANY_DRAWS = 10;
constexpr int BEST_COMMON_QUALITY = 3;
// A draw gives fewer fragments than this, less the hero's quality, and at least one.
constexpr int FRAGMENT_BOUND = 8;

// The buy types of heroes and of treasures both run in this order.
enum class Offer { Ad, One, Ten };

template <class Records>
auto* FindRecord(Records* records, std::uint32_t id) {
    const auto found = std::ranges::find(*records, id, &Records::value_type::id);
    return found == records->end() ? nullptr : &*found;
}

template <class Records>
auto& RecordOf(Records* records, std::uint32_t id) {
    auto* record = FindRecord(records, id);
    if (!record) (record = records->Add())->set_id(id);
    return *record;
}

std::uint32_t Held(const game::S2CUserBaseResp& profile, std::uint32_t item) {
    return profile.itemset().contains(item) ? profile.itemset().at(item) : 0;
}

em::PbResult Charge(Exchange& exchange, Offer offer, bool isHero) {
    auto& profile = exchange.Profile;
    if (offer == Offer::Ad) {
        const std::uint32_t left = isHero ? profile.adyx() : profile.adbw();
        if (left == 0) return em::NOT_ENOUGH_AD_CNT;
        isHero ? profile.set_adyx(left - 1) : profile.set_adbw(left - 1);
        return em::SUCCESS;
    }
    const DrawRules& rules = exchange.Content.Rules.Draws;
    const int price = offer == Offer::One ? rules.OnePrice : rules.TenPrice;
    if (std::cmp_less(profile.gold(), price)) return em::NOT_ENOUGH_MONEY;
    profile.set_gold(profile.gold() - price);
    exchange.Player.AdvanceTasks(exchange.Content.Tasks, TaskCondition::ConsumeDiamond, price);
    return em::SUCCESS;
}

ItemPairs DrawHeroes(Exchange& exchange, int draws) {
    ItemPairs items;
    while (draws-- > 0) {
        const DataHero* hero = exchange.Pick(exchange.Content.Heroes, &DataHero::HeroWeight);
        if (!hero) break;
        items.emplace_back(hero->HeroID,
                           exchange.World.Dice().Range(1, std::max(2, FRAGMENT_BOUND - hero->HeroQuality)));
    }
    return items;
}

// The draw that completes a full set gives a treasure above the common qualities.
ItemPairs DrawTreasures(Exchange& exchange, int draws) {
    const int fullSet = exchange.Content.Settings.TreasureFullCount;
    ItemPairs items;
    for (int draw = 1; draw <= draws; ++draw) {
        const bool isGuaranteed = fullSet > 0 && (exchange.Profile.cntbw() + draw) % fullSet == 0;
        const DataTreasure* treasure = exchange.Pick(exchange.Content.Treasures, [&](const DataTreasure& row) {
            return isGuaranteed && row.TreasureQuality <= BEST_COMMON_QUALITY ? 0 : row.TreasureWeight;
        });
        if (treasure) items.emplace_back(treasure->TreasureID, 1);
    }
    return items;
}

ItemPairs GuideGift(const ServerContent& content, bool isHero) {
    const IntList& heroes = content.Settings.GuideHeroFragmentList;
    if (isHero) return heroes.empty() ? ItemPairs() : ItemPairs{{heroes.front(), content.Rules.Draws.GuideFragments}};
    ItemPairs items;
    for (int treasure : content.Settings.GuideTreasureList) items.emplace_back(treasure, 1);
    return items;
}

// The tutorial's draw is given once. The profile shows the tutorial finished from then on, as the client books it
// after the answer, so that a device that could not save the answer goes on past the draw after a stop.
std::optional<ItemPairs> TakeGuideGift(Exchange& exchange, std::uint32_t guide) {
    auto& finished = *exchange.Profile.mutable_finishedguideindex();
    const int given = static_cast<int>(guide);
    if (!exchange.Content.Settings.EnableGuide || Contains(finished, guide) ||
        exchange.Player.GuideGifts.contains(given))
        return std::nullopt;
    exchange.Player.GuideGifts.insert(given);
    finished.Add(guide);
    return GuideGift(exchange.Content, guide == HERO_GUIDE);
}

void Draw(Exchange& exchange, const game::C2SWarBuy& request, game::S2CWarBuy& answer) {
    constexpr auto FIRST_TREASURE_TYPE = static_cast<std::uint32_t>(TreasureBuyType::AD);
    answer.set_typ(request.typ());
    if (request.typ() > static_cast<std::uint32_t>(TreasureBuyType::Ten)) return answer.set_result(em::TYP_ERR);
    const bool isHero = request.typ() < FIRST_TREASURE_TYPE;
    const auto offer = static_cast<Offer>(request.typ() % FIRST_TREASURE_TYPE);
    const int draws = offer == Offer::Ten ? MANY_DRAWS : 1;

    auto& profile = exchange.Profile;
    const std::optional<ItemPairs> gift =
        offer == Offer::One ? TakeGuideGift(exchange, isHero ? HERO_GUIDE : TREASURE_GUIDE) : std::nullopt;
    ItemPairs items;
    if (gift) {
        items = *gift;
    } else {
        answer.set_result(Charge(exchange, offer, isHero));
        if (answer.result() != em::SUCCESS) return;
        items = isHero ? DrawHeroes(exchange, draws) : DrawTreasures(exchange, draws);
    }
    exchange.Grant(items, answer.mutable_itemlst());
    exchange.Player.AdvanceTasks(exchange.Content.Tasks, isHero ? TaskCondition::DrawHero : TaskCondition::DrawTreasure,
                                 draws);
    if (isHero) return;
    const int fullSet = exchange.Content.Settings.TreasureFullCount;
    const std::uint32_t drawn = profile.cntbw() + items.size();
    profile.set_cntbw(fullSet > 0 ? drawn % fullSet : drawn);
}

em::PbResult RaiseHero(Exchange& exchange, std::uint32_t id, bool isMerge) {
    const DataHero* hero = exchange.Content.Heroes.Find(id);
    if (!hero) return em::TARGET_NOT_FIND;
    const game::PbHeroOne* owned = FindRecord(exchange.Profile.mutable_herolst(), id);
    const std::uint32_t level = owned ? owned->lvl() : 0;
    if (isMerge != (level == 0)) return isMerge ? em::UNLOCKED : em::NOT_UNLOCKED;
    if (level >= hero->FragmentNeeded.size()) return em::REACHED_TOP_LEVEL;
    const int price = hero->FragmentNeeded[level];
    if (std::cmp_less(Held(exchange.Profile, id), price)) return em::ITEM_NOT_ENOUGH;
    exchange.Player.Grant({{id, -price}});
    RecordOf(exchange.Profile.mutable_herolst(), id).set_lvl(level + 1);
    return em::SUCCESS;
}

std::uint32_t StarEntry(const IntList& list, std::uint32_t star) {
    return star < list.size() ? static_cast<std::uint32_t>(std::max(list[star], 0)) : 0;
}

// Videos pay for a star; the copies stay, as they do in the client. The client asks for the star with its last video,
// so the star is raised only when that one and those counted here before it make up what the star needs, and only
// while the copies that it needs are held. A refusal changes nothing.
em::PbResult RaiseTreasure(Exchange& exchange, std::uint32_t id, bool completesStar) {
    const DataTreasure* treasure = exchange.Content.Treasures.Find(id);
    if (!treasure) return em::TARGET_NOT_FIND;
    const std::uint32_t held = Held(exchange.Profile, id);
    if (held == 0) return em::NOT_UNLOCKED;
    const game::PbTreasureOne* owned = FindRecord(exchange.Profile.mutable_treasurelst(), id);
    const std::uint32_t star = owned ? owned->lvl() : 0, videos = owned ? owned->adnum() : 0;
    if (star >= treasure->UpgradePrice.size()) return em::REACHED_TOP_LEVEL;
    if (completesStar && held < StarEntry(treasure->UpgradePrice, star)) return em::ITEM_NOT_ENOUGH;
    if (completesStar && AddCapped(videos, 1) < StarEntry(treasure->UpgradeAD, star)) return em::NOT_ENOUGH_AD_CNT;
    game::PbTreasureOne& record = RecordOf(exchange.Profile.mutable_treasurelst(), id);
    if (completesStar) record.set_lvl(star + 1);
    record.set_adnum(completesStar ? 0 : AddCapped(videos, 1));
    return em::SUCCESS;
}

void Compose(Exchange& exchange, const game::C2SWarCompose& request, game::S2CWarCompose& answer) {
    answer.set_typ(request.typ());
    answer.set_itemid(request.itemid());
    switch (const auto kind = static_cast<ComposeKind>(request.typ())) {
        case ComposeKind::MergeHero:
        case ComposeKind::UpgradeHero:
            answer.set_result(RaiseHero(exchange, request.itemid(), kind == ComposeKind::MergeHero));
            // The level reached, by which the client books the answer, also when a login has brought it already.
            if (answer.result() == em::SUCCESS)
                answer.set_lvl(FindRecord(exchange.Profile.mutable_herolst(), request.itemid())->lvl());
            return;
        case ComposeKind::TreasureStar:
        case ComposeKind::TreasureAd:
            answer.set_result(RaiseTreasure(exchange, request.itemid(), kind == ComposeKind::TreasureStar));
            if (answer.result() == em::SUCCESS)
                answer.set_lvl(FindRecord(exchange.Profile.mutable_treasurelst(), request.itemid())->lvl());
            return;
    }
    answer.set_result(em::TYP_ERR);
}

void ChooseHero(Exchange& exchange, const game::C2SWarSetHero& request, game::S2CWarSetHero& answer) {
    answer.set_heroid(request.heroid());
    if (!FindRecord(exchange.Profile.mutable_herolst(), request.heroid())) return answer.set_result(em::NOT_UNLOCKED);
    exchange.Profile.set_heroid(request.heroid());
}

// As the treasure page opens its slots, by the chapters passed.
bool IsSlotOpen(const Exchange& exchange, std::uint32_t slot) {
    const IntList& chapters = exchange.Content.Settings.SlotUnlockChapters;
    return slot < chapters.size() && exchange.Player.ChaptersPassed() >= chapters[slot];
}

// A treasure is worn only while it is held, in a slot that is open, and in no other slot of its scheme: the treasure
// page offers a worn one only to take it out.
void Wear(Exchange& exchange, const game::C2SWarWear& request, game::S2CWarWear& answer) {
    answer.set_typ(request.typ());
    answer.set_itemid(request.itemid());
    answer.set_idx(request.idx());
    answer.set_suitidx(request.suitidx());
    if (request.suitidx() >= Account::SCHEMES || request.idx() >= Account::SLOTS) return answer.set_result(REFUSED);
    if (static_cast<WearKind>(request.typ()) == WearKind::Scheme) {
        return exchange.Profile.set_cursuitidx(request.suitidx());
    }
    // The client empties a slot with any id that is not above 0.
    if (static_cast<int>(request.itemid()) > 0 &&
        (!exchange.Content.Treasures.Find(request.itemid()) || Held(exchange.Profile, request.itemid()) == 0 ||
         !IsSlotOpen(exchange, request.idx()))) {
        return answer.set_result(REFUSED);
    }
    const std::optional<int> worn = exchange.Player.SlotWearing(static_cast<int>(request.suitidx()), request.itemid());
    if (worn && *worn != static_cast<int>(request.idx())) return answer.set_result(REFUSED);
    exchange.Profile.mutable_weartreasurelst(request.suitidx())->set_treasurelst(request.idx(), request.itemid());
}

}  // namespace

void Routes::AddCollectionRequests() {
    Add(Draw);
    Add(Compose);
    Add(ChooseHero);
    Add(Wear);
}

}  // namespace threefold::standin
