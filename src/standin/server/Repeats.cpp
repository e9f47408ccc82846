#include "standin/server/Repeats.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Json.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/Database.h"
#include "net/wire/RequestCodes.h"
#include "net/wire/RunSteps.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"

namespace threefold::standin {
namespace {

// Where one request class serves several operations, the client stores each operation under a kind of its own.
std::string OperationOf(const game::C2SWarCnt& request) {
    const int typ = static_cast<int>(request.typ());
    if (typ >= CounterTyp::FIRST_TASK) return "AddTaskVal";
    return typ >= CounterTyp::FIRST_TOOL ? "use" : "";
}

std::string OperationOf(const game::C2SWarSetMapLvl& request) {
    return static_cast<LevelReport>(request.typ()) == LevelReport::DoubleReward ? "double" : "";
}

std::string OperationOf(const game::C2SWarCompose& request) {
    const auto kind = static_cast<ComposeKind>(request.typ());
    return kind == ComposeKind::MergeHero || kind == ComposeKind::UpgradeHero ? "" : "AddTreasureStar";
}

std::string OperationOf(const game::C2SWarWear& request) {
    return static_cast<WearKind>(request.typ()) == WearKind::Scheme ? "SetSlotScheme" : "EqiupTreasure";
}

std::string OperationOf(const game::C2SSetAppearance& request) {
    return static_cast<AppearanceKind>(request.typ()) == AppearanceKind::HeadUrl ? "HeadUrl" : "";
}

std::string OperationOf(const game::C2SChallengeSetLvl& request) {
    switch (static_cast<EndlessEndKind>(request.typ())) {
        case EndlessEndKind::LevelWon:
        case EndlessEndKind::Final:
            return "End";
        case EndlessEndKind::DoubleReward:
            return "Double";
    }
    return "Start";
}

// A level start and a change of the coins are stored by the client under its mode's key; one of a mode that none names
// is refused, and changes nothing to remember.
std::string ModeKeyOf(const std::array<const char*, 3>& keys, std::uint32_t mode) {
    return keys[mode < keys.size() ? mode : 0];
}

template <class... Requests>
std::string SuffixOf(const ProtoMessage& request) {
    std::string suffix;
    ((dynamic_cast<const Requests*>(&request) ? void(suffix = OperationOf(static_cast<const Requests&>(request)))
                                              : void()),
     ...);
    return suffix;
}

// A request of the first kind ends whatever a remembered one of the second belonged to, so that the next request of
// the second kind is new even when its bytes are the same: a level is fought anew, a run started anew, a recast
// settled.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> CLOSES{{
    {run_steps::START_KEYS[0], "C2SWarSetMapLvl"},
    {run_steps::START_KEYS[0], "C2SWarSetMapLvldouble"},
    {run_steps::START_KEYS[0], run_steps::GAIN_KEYS[0]},
    {run_steps::START_KEYS[0], run_steps::SPEND_KEYS[0]},
    {run_steps::START_KEYS[1], run_steps::GAIN_KEYS[1]},
    {run_steps::START_KEYS[1], run_steps::SPEND_KEYS[1]},
    {run_steps::START_KEYS[2], run_steps::GAIN_KEYS[2]},
    {run_steps::START_KEYS[2], run_steps::SPEND_KEYS[2]},
    {"C2SWarSetMapLvl", "C2SWarSetMapLvldouble"},
    {"C2SChallengeSetLvlStart", "C2SChallengeSetLvlEnd"},
    {"C2SChallengeSetLvlEnd", "C2SChallengeSetLvlStart"},
    {"C2SEquipAwakenRefresh", "C2SEquipAwakenConfirm"},
    {"C2SEquipAwakenConfirm", "C2SEquipAwakenRefresh"},
}};

// Beside the accounts, one record for each account that has something to remember.
constexpr std::string_view RECORD_PREFIX = "repeat/";
// A start that ended before it confirmed its answers never sends them again, so an account keeps at most these.
constexpr std::size_t MAX_KEPT_PER_ACCOUNT = 256;

std::string Decoded(const Json& text) {
    auto bytes = crypto::FromBase64(text.get<std::string>());
    if (!bytes) throw JsonError("not base64");
    return std::move(*bytes);
}

std::string FrameOf(const CmdData& answer) {
    const auto frame = VardellSerializer::ToFrame(answer);
    return crypto::ToBase64({reinterpret_cast<const char*>(frame.data()), frame.size()});
}

CmdData AnswerOf(const Json& text) {
    const std::string frame = Decoded(text);
    CmdData answer = VardellSerializer::FromFrame({reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()});
    if (!answer.Message) throw JsonError("not an answer");
    return answer;
}

// An older server kept every mode's level starts and changes of the coins under the chapter's kind: the request's own
// bytes tell its mode.
std::string KindAsKeptToday(const std::string& kind, const std::string& bytes) {
    if (kind == run_steps::START_KEYS[0]) {
        game::C2SWarFight start;
        if (start.ParseFromString(bytes)) return Repeats::KindOf(start);
    }
    if (kind == run_steps::GAIN_KEYS[0] || kind == run_steps::SPEND_KEYS[0]) {
        game::C2SWarCoin change;
        if (change.ParseFromString(bytes)) return Repeats::KindOf(change);
    }
    return kind;
}

}  // namespace

Repeats::Repeats(Database& store) : mStore(store) {
    Load();
}

void Repeats::Load() {
    mAnswered.clear();
    mAfterRepeats.clear();
    const auto read = [](const Json& kept) {
        Answered answered{Decoded(kept.at("Bytes"))};
        for (const Json& answer : kept.at("Answers")) answered.Answers.push_back(AnswerOf(answer));
        return answered;
    };
    for (const auto& [key, text] : mStore.All()) {
        if (!key.starts_with(RECORD_PREFIX)) continue;
        const std::string account = key.substr(RECORD_PREFIX.size());
        try {
            const Json record = Json::parse(text);
            auto& byKey = mAnswered[account];
            for (const auto& [kind, kept] : record.at("Answered").items()) {
                Answered answered = read(kept);
                byKey[{std::nullopt, KindAsKeptToday(kind, answered.Bytes)}] = std::move(answered);
            }
            for (const Json& kept : record.value("ByStart", Json::array())) {
                Answered answered = read(kept);
                const std::string kind = KindAsKeptToday(kept.at("Kind").get<std::string>(), answered.Bytes);
                byKey[{kept.at("Start").get<std::string>(), kind}] = std::move(answered);
            }
            for (const Json& kind : record.at("AfterRepeats")) mAfterRepeats[account].insert(kind.get<std::string>());
        } catch (const std::exception&) {
            throw std::runtime_error("The server's record " + key + " cannot be read");
        }
    }
}

void Repeats::Erase(const std::string& account) {
    (void)mStore.Erase(std::string(RECORD_PREFIX) + account);  // the deletion's commit says
}

std::string Repeats::KindOf(const ProtoMessage& request) {
    // An order and a mail name themselves, and their handlers know a repeat by that.
    if (dynamic_cast<const game::C2SShopBuy*>(&request) || dynamic_cast<const game::C2SMailRead*>(&request) ||
        dynamic_cast<const game::C2SMailGet*>(&request) || dynamic_cast<const game::C2SMailGetAll*>(&request) ||
        dynamic_cast<const game::C2SMailDelAll*>(&request)) {
        return {};
    }
    if (const auto* start = dynamic_cast<const game::C2SWarFight*>(&request))
        return ModeKeyOf(run_steps::START_KEYS, start->typ());
    if (const auto* change = dynamic_cast<const game::C2SWarCoin*>(&request)) {
        const bool isGain = static_cast<CoinChange>(change->typ()) == CoinChange::Gain;
        return ModeKeyOf(isGain ? run_steps::GAIN_KEYS : run_steps::SPEND_KEYS, change->battletype());
    }
    return request.GetDescriptor()->name() +
           SuffixOf<game::C2SWarCnt, game::C2SWarSetMapLvl, game::C2SWarCompose, game::C2SWarWear,
                    game::C2SSetAppearance, game::C2SChallengeSetLvl>(request);
}

const Repeats::Key* Repeats::KeyOf(const std::string& account, const std::string& start,
                                   const std::string& kind) const {
    const auto byKey = mAnswered.find(account);
    if (byKey == mAnswered.end()) return nullptr;
    for (Key key : {Key{start, kind}, Key{std::nullopt, kind}}) {
        if (const auto found = byKey->second.find(key); found != byKey->second.end()) return &found->first;
    }
    return nullptr;
}

const std::vector<CmdData>* Repeats::Find(const std::string& account, const std::string& start,
                                          std::uint64_t connection, const std::string& kind,
                                          const std::string& bytes) const {
    const Key* key = KeyOf(account, start, kind);
    if (!key) return nullptr;
    const Answered& answered = mAnswered.at(account).at(*key);
    return answered.Connection != connection && answered.Bytes == bytes ? &answered.Answers : nullptr;
}

std::uint64_t Repeats::Remember(const std::string& account, const std::string& start, std::uint64_t connection,
                                const std::string& kind, const std::string& bytes, std::vector<CmdData> answers) {
    auto& byKey = mAnswered[account];
    byKey.erase({std::nullopt, kind});
    byKey[{start, kind}] = {bytes, std::move(answers), connection, ++mLastNumber};
    if (byKey.size() > MAX_KEPT_PER_ACCOUNT) {
        byKey.erase(std::ranges::min_element(byKey, {}, [](const auto& entry) { return entry.second.Number; }));
    }
    (void)Save(account);  // inside the change, whose commit says
    return mLastNumber;
}

void Repeats::Close(const std::string& account, const std::string& start, const std::string& kind) {
    const auto byKey = mAnswered.find(account);
    if (byKey == mAnswered.end()) return;
    std::size_t closed = 0;
    for (const auto& [closer, ended] : CLOSES) {
        if (closer != kind) continue;
        closed +=
            byKey->second.erase({start, std::string(ended)}) + byKey->second.erase({std::nullopt, std::string(ended)});
    }
    if (closed > 0) (void)Save(account);  // inside the change, as in Remember
}

// One kept without its start now belongs to the start that sent it again.
std::uint64_t Repeats::Repeated(const std::string& account, const std::string& start, std::uint64_t connection,
                                const std::string& kind) {
    Kept kept = Keep(account);
    auto& byKey = mAnswered.at(account);
    auto entry = byKey.extract(*KeyOf(account, start, kind));
    entry.key() = {start, kind};
    entry.mapped().Connection = connection;
    entry.mapped().Number = ++mLastNumber;
    byKey.insert(std::move(entry));
    for (const auto& [closer, closed] : CLOSES) {
        if (closer == kind) mAfterRepeats[account].emplace(closed);
    }
    if (!Save(account)) {
        PutBack(account, std::move(kept));
        throw std::runtime_error("the store refused what a repeat changed");
    }
    return mLastNumber;
}

bool Repeats::NeedsProfile(const std::string& account, const std::string& kind) {
    const auto kinds = mAfterRepeats.find(account);
    if (kinds == mAfterRepeats.end() || kinds->second.erase(kind) == 0) return false;
    (void)Save(account);  // inside the change, as in Remember
    return true;
}

bool Repeats::Confirm(const std::string& account, std::uint64_t connection, std::uint64_t upTo) {
    return Drop(account, [&](const Key&, const Answered& answered) {
        return answered.Connection == connection && answered.Number <= upTo;
    });
}

Repeats::Kept Repeats::Keep(const std::string& account) const {
    Kept kept;
    if (const auto byKey = mAnswered.find(account); byKey != mAnswered.end()) kept.ByKey = byKey->second;
    if (const auto kinds = mAfterRepeats.find(account); kinds != mAfterRepeats.end()) kept.AfterRepeats = kinds->second;
    return kept;
}

// The store has been put back already, with the account.
void Repeats::PutBack(const std::string& account, Kept kept) {
    mAnswered[account] = std::move(kept.ByKey);
    mAfterRepeats[account] = std::move(kept.AfterRepeats);
}

// Another start's requests are still its own to send again.
bool Repeats::ConfirmEarlier(const std::string& account, const std::string& start, std::uint64_t connection) {
    return Drop(account, [&](const Key& key, const Answered& answered) {
        return key.first.value_or(start) == start && answered.Connection != connection;
    });
}

// What memory holds stays what the store holds, so that a later confirmation writes it again.
bool Repeats::Drop(const std::string& account, const std::function<bool(const Key&, const Answered&)>& isDropped) {
    const auto byKey = mAnswered.find(account);
    if (byKey == mAnswered.end()) return true;
    std::map<Key, Answered> dropped;
    for (auto entry = byKey->second.begin(); entry != byKey->second.end();) {
        if (isDropped(entry->first, entry->second)) {
            dropped.insert(byKey->second.extract(entry++));
        } else {
            ++entry;
        }
    }
    if (dropped.empty() || Save(account)) return true;
    byKey->second.merge(dropped);
    return false;
}

// What the client may still send again, without the connections, which end with the server.
bool Repeats::Save(const std::string& account) {
    Json answered = Json::object(), byStart = Json::array(), afterRepeats = Json::array();
    if (const auto byKey = mAnswered.find(account); byKey != mAnswered.end()) {
        for (const auto& [key, kept] : byKey->second) {
            Json answers = Json::array();
            for (const CmdData& answer : kept.Answers) answers.push_back(FrameOf(answer));
            Json record = {{"Bytes", crypto::ToBase64(kept.Bytes)}, {"Answers", std::move(answers)}};
            if (!key.first) {
                answered[key.second] = std::move(record);
                continue;
            }
            record["Start"] = *key.first;
            record["Kind"] = key.second;
            byStart.push_back(std::move(record));
        }
    }
    if (const auto kinds = mAfterRepeats.find(account); kinds != mAfterRepeats.end()) {
        for (const std::string& kind : kinds->second) afterRepeats.push_back(kind);
    }
    const std::string key = std::string(RECORD_PREFIX) + account;
    if (answered.empty() && byStart.empty() && afterRepeats.empty()) return mStore.Erase(key);
    Json record = {{"Answered", std::move(answered)}, {"AfterRepeats", std::move(afterRepeats)}};
    if (!byStart.empty()) record["ByStart"] = std::move(byStart);
    return mStore.Set(key, DumpJson(record));
}

}  // namespace threefold::standin
