#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/wire/CmdData.h"

namespace threefold {
class Database;
}

namespace threefold::standin {

// The client keeps the last unanswered request of each kind, and after a cut it logs in again on a new connection and
// sends each of them once more, unchanged. Such a repeat must get the first one's answer and change nothing. This
// remembers, per account and per start of the game, the last request of each kind that changed the account, until the
// client has shown that the answer reached it: the server sends a ping after the answer, and the client answers the
// ping only after it has handled everything that came before. Only a connection of the same start sends a request
// again, so what another device does meanwhile leaves it as it is. It keeps that in the store beside the accounts, so
// that a repeat is known after the server has been restarted too.
class Repeats {
public:
    // Takes up what the store holds. Throws when a record cannot be read.
    explicit Repeats(Database& store);
    // Reads the store anew, as at the start, for one that could be opened only since.
    void Load();

    // The kind under which the client stores a request; empty for one that is never remembered, because it changes
    // nothing or carries an id of its own by which a repeat is known.
    static std::string KindOf(const ProtoMessage& request);

    // The first answers, when the request has the bytes of the remembered one of its kind and that one was answered on
    // an earlier connection of the same start, which never confirmed it. One that was answered before the server
    // started counts as answered on an earlier connection, and one kept without its start as one of every start.
    const std::vector<CmdData>* Find(const std::string& account, const std::string& start, std::uint64_t connection,
                                     const std::string& kind, const std::string& bytes) const;
    // The answers that a new request got. Gives the number that its ping is to confirm.
    std::uint64_t Remember(const std::string& account, const std::string& start, std::uint64_t connection,
                           const std::string& kind, const std::string& bytes, std::vector<CmdData> answers);
    // A request has been carried out: a remembered one of its start, of the kinds that it closes, can no longer come
    // again.
    void Close(const std::string& account, const std::string& start, const std::string& kind);
    // A repeat has been answered again, on this connection, which is to confirm it in its turn. The client judged it
    // from the account that its login brought, which has the first one's effect already, and books what follows it from
    // that: a level's doubled reward after a repeated win is the one that it took for no first pass. Gives the number
    // that its ping is to confirm. Throws, changing nothing, when the store refuses it.
    std::uint64_t Repeated(const std::string& account, const std::string& start, std::uint64_t connection,
                           const std::string& kind);
    // Whether the client may have booked the answer to a request of this kind from such a judgement, so that the
    // profile must follow the answer. Asks once.
    bool NeedsProfile(const std::string& account, const std::string& kind);
    // The client has handled the answers of this connection, up to the given number. False, keeping them, when the
    // store refused to forget them: until a later confirmation goes through, a restart would take a request of the same
    // bytes for a repeat.
    [[nodiscard]] bool Confirm(const std::string& account, std::uint64_t connection, std::uint64_t upTo);
    // The client has handled what it sent again when this connection's login ended. It sends again every request that
    // has no answer, so what earlier connections of its start answered and it did not send again has reached it. False
    // as for Confirm.
    [[nodiscard]] bool ConfirmEarlier(const std::string& account, const std::string& start, std::uint64_t connection);

    // A deleted account takes what is remembered of it along: Erase writes that inside the deletion's transaction, and
    // Forget follows once it has gone through.
    void Erase(const std::string& account);
    void Forget(const std::string& account) {
        mAnswered.erase(account);
        mAfterRepeats.erase(account);
    }

    // What is remembered of one account, to be put back as it was when a change of the account fails.
    struct Kept;
    Kept Keep(const std::string& account) const;
    void PutBack(const std::string& account, Kept kept);

private:
    struct Answered {
        std::string Bytes;
        std::vector<CmdData> Answers;
        std::uint64_t Connection = 0;  // none, when answered before the server started
        std::uint64_t Number = 0;
    };
    // The start that asked, none when it was kept by a server that did not know starts, and the kind.
    using Key = std::pair<std::optional<std::string>, std::string>;

    // The one that a connection of that start can send again.
    const Key* KeyOf(const std::string& account, const std::string& start, const std::string& kind) const;
    // Forgets the entries that `isDropped` picks, once the store has taken the record without them.
    bool Drop(const std::string& account, const std::function<bool(const Key&, const Answered&)>& isDropped);
    [[nodiscard]] bool Save(const std::string& account);

    std::map<std::string, std::map<Key, Answered>> mAnswered;    // by account
    std::map<std::string, std::set<std::string>> mAfterRepeats;  // the kinds that follow a repeat, by account
    std::uint64_t mLastNumber = 0;
    Database& mStore;
};

struct Repeats::Kept {
    std::map<Key, Answered> ByKey;
    std::set<std::string> AfterRepeats;
};

}  // namespace threefold::standin
