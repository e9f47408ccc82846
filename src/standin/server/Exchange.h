#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <ranges>
#include <type_traits>
#include <vector>

#include "data/tables/EndlessChallengeRules.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Realm.h"

namespace threefold::standin {

// The result of the answers that have no codes of their own.
inline constexpr std::uint32_t REFUSED = 1;

// One request of a logged-in player. What it sends is held back until the account is saved.
struct Exchange {
    const ServerContent& Content;
    Realm& World;
    Account& Player;
    game::S2CUserBaseResp& Profile;
    const std::string& Name;  // the account's, as the session named it at its login
    std::vector<CmdData> ToPlayer{}, ToEveryone{};
    bool TakesJumps = false;  // see ServerOptions
    // The start of the game that asks: the number of its lookup, 0 for a client that came without one.
    std::uint64_t Start = 0;

    void Send(const ProtoMessage& message) { ToPlayer.push_back(ProtoBuffType::Pack(message)); }

    // Credits the items and lists them in an answer.
    void Grant(const ItemPairs& items, google::protobuf::RepeatedField<std::uint32_t>* list) {
        Player.Grant(items);
        for (const auto& [item, count] : items) {
            list->Add(item);
            list->Add(count);
        }
    }

    // A row by its weight; null when no row has any.
    template <class Table, class Weight>
    auto Pick(const Table& table, Weight weight) -> decltype(table[0]) {
        const auto weightOf = [&](const auto& row) { return std::max(0, std::invoke(weight, row)); };
        int total = 0;
        for (const auto& row : table) total += weightOf(row);
        int roll = World.Dice().Range(0, total);
        for (const auto& row : table) {
            if ((roll -= weightOf(row)) < 0) return &row;
        }
        return nullptr;
    }
};

// Whether the account has passed the chapters that open the endless challenge: its entries and its tickets.
inline bool IsEndlessOpen(const Exchange& exchange) {
    return exchange.Player.ChaptersPassed() >= EndlessChallengeRules(exchange.Content.Globals).ChaptersToOpen();
}

// The battle mode of a level start that begins an awakening trial, whose chapter is the awake id of its slot.
inline constexpr std::uint32_t AWAKENING_MODE = 2;
// Whether the account has passed the chapters that open the awakening; before, none of its requests is taken.
bool IsAwakeningOpen(const Exchange& exchange);
// The server has heard the start of the trial for that slot, which may then open it. False, hearing nothing, while the
// awakening is not open: the trial may not start.
bool HearTrialStart(Exchange& exchange, std::uint32_t awakeId);
// A request sent again has been answered as it was the first time: what its first answer took that the store does not
// hold is put right.
void HearRepeat(Exchange& exchange, const ProtoMessage& request, const std::vector<CmdData>& firstAnswers);

// The handler of each request class.
class Routes {
public:
    using Handler = std::function<void(Exchange&, const ProtoMessage&)>;

    // Every request that the client sends after its login.
    static Routes All();

    // A handler that fills an answer, which is then sent.
    template <class Request, class Answer>
    void Add(void (*handle)(Exchange&, const Request&, Answer&)) {
        mHandlers[Request::descriptor()] = [handle](Exchange& exchange, const ProtoMessage& request) {
            Answer answer;
            handle(exchange, static_cast<const Request&>(request), answer);
            exchange.Send(answer);
        };
    }

    // A handler that returns its answer, which is then sent.
    template <class Request, class Answer>
    requires(!std::is_void_v<Answer>) void Add(Answer (*handle)(Exchange&, const Request&)) {
        mHandlers[Request::descriptor()] = [handle](Exchange& exchange, const ProtoMessage& request) {
            exchange.Send(handle(exchange, static_cast<const Request&>(request)));
        };
    }

    // A handler that does its own sending.
    template <class Request>
    void Add(void (*handle)(Exchange&, const Request&)) {
        mHandlers[Request::descriptor()] = [handle](Exchange& exchange, const ProtoMessage& request) {
            handle(exchange, static_cast<const Request&>(request));
        };
    }

    const Handler* Find(const ProtoMessage& request) const;

private:
    // One for each file in requests/.
    void AddAwakeningRequests();
    void AddCollectionRequests();
    void AddCounterRequests();
    void AddDailyRequests();
    void AddMailRequests();
    void AddProfileRequests();
    void AddRankingRequests();
    void AddRunRequests();
    void AddShopRequests();

    std::map<const google::protobuf::Descriptor*, Handler> mHandlers;
};

// The number by which a message names an item kind.
constexpr int IdOf(ItemType item) {
    return static_cast<int>(item);
}

inline bool Contains(const auto& range, const auto& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

}  // namespace threefold::standin
