// Equipment awakening: unlocking affix slots and recasting them.

#include "data/tables/AwakeningRules.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

using Affix = game::PbEquipAffixOne;
using Record = game::PbEquipAwakenOne;

constexpr std::uint32_t AWAKE_IDS_PER_PIECE = 100;

int SlotCount(const ServerContent& content, std::uint32_t equipmentId) {
    return AwakeningRules(content.Globals).SlotCount(content.Equipment.Find(equipmentId));
}

Record* FindRecord(Exchange& exchange, std::uint32_t equipmentId) {
    auto& records = *exchange.Profile.mutable_lstawaken();
    return records.contains(equipmentId) ? &records.at(equipmentId) : nullptr;
}

Affix Roll(Exchange& exchange, std::uint32_t awakeId) {
    Affix affix;
    affix.set_awakeid(awakeId);
    if (const DataAffix* row = exchange.Pick(exchange.Content.Affixes, &DataAffix::AffixWeight)) {
        affix.set_affixid(row->AffixID);
        affix.set_attrval(exchange.World.Dice().Range(row->MinAttrVal, row->MaxAttrVal + 1));
    }
    return affix;
}

void Unlock(Exchange& exchange, const game::C2SEquipAwakenUnlock& request, game::S2CEquipAwakenUnlock& answer) {
    answer.set_equipid(request.equipid());
    answer.set_awakeid(request.awakeid());
    const int slot = request.awakeid() % AWAKE_IDS_PER_PIECE;
    if (request.awakeid() / AWAKE_IDS_PER_PIECE != request.equipid() || slot < 1 ||
        slot > SlotCount(exchange.Content, request.equipid())) {
        return answer.set_result(REFUSED);
    }
    Record& record = (*exchange.Profile.mutable_lstawaken())[request.equipid()];
    auto& affixes = *record.mutable_lstaffix();
    // A repeated request keeps the first roll.
    if (std::ranges::find(affixes, request.awakeid(), &Affix::awakeid) == affixes.end()) {
        affixes.Add(Roll(exchange, request.awakeid()));
        std::ranges::sort(affixes, {}, &Affix::awakeid);
    }
    *answer.mutable_equip() = record;
}

void Recast(Exchange& exchange, const game::C2SEquipAwakenRefresh& request, game::S2CEquipAwakenRefresh& answer) {
    const ServerContent& content = exchange.Content;
    auto& profile = exchange.Profile;
    answer.set_equipid(request.equipid());
    Record* record = FindRecord(exchange, request.equipid());
    if (!record || record->lstaffix_size() < SlotCount(content, request.equipid())) return answer.set_result(REFUSED);

    const auto isLocked = [&](const Affix& affix) { return !Contains(request.awakeid(), affix.awakeid()); };
    const int locked = static_cast<int>(std::ranges::count_if(record->lstaffix(), isLocked));
    const AwakeningRules rules(content.Globals);
    const int stones = rules.StonesPerRecast();
    int locks = 0;
    for (int nth = 1; nth <= locked; ++nth) locks += rules.LocksFor(nth);
    if (std::cmp_less(profile.numawakelock(), locks) || std::cmp_less(profile.numrecaststone(), stones)) {
        return answer.set_result(REFUSED);
    }
    exchange.Player.Grant({{IdOf(ItemType::RecastLock), -locks}, {IdOf(ItemType::RecastStone), -stones}});

    record->clear_lstaffixnew();
    for (const Affix& affix : record->lstaffix()) {
        *record->add_lstaffixnew() = isLocked(affix) ? affix : Roll(exchange, affix.awakeid());
    }
    *answer.mutable_equip() = *record;
    answer.set_numrecaststone(profile.numrecaststone());
    answer.set_numawakelock(profile.numawakelock());
}

void Confirm(Exchange& exchange, const game::C2SEquipAwakenConfirm& request, game::S2CEquipAwakenConfirm& answer) {
    answer.set_equipid(request.equipid());
    answer.set_typ(request.typ());
    Record* record = FindRecord(exchange, request.equipid());
    if (!record) return answer.set_result(REFUSED);
    if (static_cast<RecastChoice>(request.typ()) == RecastChoice::KeepNew && !record->lstaffixnew().empty()) {
        *record->mutable_lstaffix() = record->lstaffixnew();
    }
    record->clear_lstaffixnew();
    *answer.mutable_equip() = *record;
}

}  // namespace

void Routes::AddAwakeningRequests() {
    Add(Unlock);
    Add(Recast);
    Add(Confirm);
}

}  // namespace threefold::standin
