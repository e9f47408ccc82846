// Equipment awakening: unlocking affix slots and recasting them.

#include "data/tables/AwakeningRules.h"
#include "engine/core/Log.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

using Affix = game::PbEquipAffixOne;
using Record = game::PbEquipAwakenOne;

// An awake id is the equipment's id times this, plus the slot counted from 1: 1203 is slot 3 of
// equipment 12.
constexpr std::uint32_t AWAKE_IDS_PER_PIECE = 100;

int SlotCount(const ServerContent& content, std::uint32_t equipmentId) {
    return AwakeningRules(content.Globals).SlotCount(content.Equipment.Find(equipmentId));
}

// Looks without making: operator[] would add an empty record for equipment that has none. The
// pointer leads into the profile, so a change through it changes the account.
Record* FindRecord(Exchange& exchange, std::uint32_t equipmentId) {
    auto& records = *exchange.Profile.mutable_lstawaken();
    return records.contains(equipmentId) ? &records.at(equipmentId) : nullptr;
}

// When Pick yields no row, the affix carries its awake id alone, with protobuf's default of 0 for
// the rest.
Affix Roll(Exchange& exchange, std::uint32_t awakeId) {
    Affix affix;
    affix.set_awakeid(awakeId);
    if (const DataAffix* row = exchange.Pick(exchange.Content.Affixes, &DataAffix::AffixWeight)) {
        affix.set_affixid(row->AffixID);
        affix.set_attrval(exchange.World.Dice().Range(row->MinAttrVal, row->MaxAttrVal + 1));
    }
    return affix;
}

// The slot that the awake id names, when the equipment has it.
bool IsSlotOf(const ServerContent& content, std::uint32_t equipmentId, std::uint32_t awakeId) {
    // With four slots on equipment 12, 1201 to 1204 pass; 1200 gives slot 0 and 1205 slot 5, and
    // both fail.
    const int slot = static_cast<int>(awakeId % AWAKE_IDS_PER_PIECE);
    return awakeId / AWAKE_IDS_PER_PIECE == equipmentId && slot >= 1 && slot <= SlotCount(content, equipmentId);
}

bool IsOpen(Exchange& exchange, std::uint32_t equipmentId, std::uint32_t awakeId) {
    const Record* record = FindRecord(exchange, equipmentId);
    return record && std::ranges::find(record->lstaffix(), awakeId, &Affix::awakeid) != record->lstaffix().end();
}

// A slot opens for a trial that the server heard start, once: the device's word is only that it won the fight. The
// same request again, after a stop took its answer, is answered with the slot as it opened then.
void Unlock(Exchange& exchange, const game::C2SEquipAwakenUnlock& request, game::S2CEquipAwakenUnlock& answer) {
    answer.set_equipid(request.equipid());
    answer.set_awakeid(request.awakeid());
    if (!IsAwakeningOpen(exchange)) return answer.set_result(REFUSED);
    if (!IsSlotOf(exchange.Content, request.equipid(), request.awakeid())) return answer.set_result(REFUSED);
    const bool isOpen = IsOpen(exchange, request.equipid(), request.awakeid());
    // The erase is both test and use: it returns 0 when no start is on record, and otherwise takes
    // the start away so that it cannot serve again. For a slot already open it is not reached.
    if (!isOpen && exchange.Player.TrialsStarted.erase(static_cast<int>(request.awakeid())) == 0) {
        Log::Warning("Stand-in server: refused to open the awakening slot {0}, whose trial it never heard start",
                     request.awakeid());
        return answer.set_result(REFUSED);
    }
    // Here operator[] is meant to make the record, for the equipment's first slot. It comes after
    // the refusals, so that a refused request leaves no empty record behind.
    Record& record = (*exchange.Profile.mutable_lstawaken())[request.equipid()];
    if (!isOpen) {
        record.mutable_lstaffix()->Add(Roll(exchange, request.awakeid()));
        // Slots may open in any order, so sorting keeps the list by awake id.
        std::ranges::sort(*record.mutable_lstaffix(), {}, &Affix::awakeid);
    }
    *answer.mutable_equip() = record;
}

// Takes the price, then rolls a full set of proposed affixes beside the current ones, which stay
// until Confirm decides. Equipment with a slot still closed is refused.
void Recast(Exchange& exchange, const game::C2SEquipAwakenRefresh& request, game::S2CEquipAwakenRefresh& answer) {
    const ServerContent& content = exchange.Content;
    auto& profile = exchange.Profile;
    answer.set_equipid(request.equipid());
    if (!IsAwakeningOpen(exchange)) return answer.set_result(REFUSED);
    Record* record = FindRecord(exchange, request.equipid());
    if (!record || record->lstaffix_size() < SlotCount(content, request.equipid())) return answer.set_result(REFUSED);

    // The request names the slots to roll again; a slot that it leaves out is locked and keeps its
    // affix.
    const auto isLocked = [&](const Affix& affix) { return !Contains(request.awakeid(), affix.awakeid()); };
    const int locked = static_cast<int>(std::ranges::count_if(record->lstaffix(), isLocked));
    const AwakeningRules rules(content.Globals);
    const int stones = rules.StonesPerRecast();
    int locks = 0;
    // Each further lock has a price of its own: two locked slots cost LocksFor(1) + LocksFor(2),
    // and none cost 0.
    for (int nth = 1; nth <= locked; ++nth) locks += rules.LocksFor(nth);
    if (std::cmp_less(profile.numawakelock(), locks) || std::cmp_less(profile.numrecaststone(), stones)) {
        return answer.set_result(REFUSED);
    }
    exchange.Player.Grant({{IdOf(ItemType::RecastLock), -locks}, {IdOf(ItemType::RecastStone), -stones}});

    // An unconfirmed result of an earlier recast is dropped here. Locked affixes are copied into
    // the new list as well, since Confirm replaces the whole list.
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
    if (!record || !IsAwakeningOpen(exchange)) return answer.set_result(REFUSED);
    // An empty proposal is passed over even for KeepNew; a confirm sent twice would otherwise wipe
    // the affixes that the first one kept.
    if (static_cast<RecastChoice>(request.typ()) == RecastChoice::KeepNew && !record->lstaffixnew().empty()) {
        *record->mutable_lstaffix() = record->lstaffixnew();
    }
    record->clear_lstaffixnew();
    *answer.mutable_equip() = *record;
}

}  // namespace

bool IsAwakeningOpen(const Exchange& exchange) {
    const int passed = exchange.Player.ChaptersPassed();
    if (passed >= AwakeningRules::CHAPTERS_TO_OPEN) return true;
    Log::Warning("Stand-in server: refused an awakening request of an account that has passed {0} chapters", passed);
    return false;
}

// A start heard again is the same trial. One of a slot that is open already, or that no equipment has, opens nothing.
bool HearTrialStart(Exchange& exchange, std::uint32_t awakeId) {
    if (!IsAwakeningOpen(exchange)) return false;
    const std::uint32_t equipmentId = awakeId / AWAKE_IDS_PER_PIECE;
    if (IsSlotOf(exchange.Content, equipmentId, awakeId) && !IsOpen(exchange, equipmentId, awakeId))
        exchange.Player.TrialsStarted.insert(static_cast<int>(awakeId));
    // False says only that awakening is closed to the account. A start that opens nothing still
    // returns true, so the result does not tell whether a trial was noted for Unlock.
    return true;
}

void Routes::AddAwakeningRequests() {
    Add(Unlock);
    Add(Recast);
    Add(Confirm);
}

}  // namespace threefold::standin
