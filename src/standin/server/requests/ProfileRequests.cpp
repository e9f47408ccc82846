// The player's name, head and tutorials, and the small services: notices, gift codes, the clock and the chat.

#include "engine/core/Strings.h"
#include "engine/text/Utf8.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

// These keep the account state, and a ranking of a hundred players, within one frame.
constexpr std::size_t MAX_URL_BYTES = 220, MAX_CHAT_BYTES = 1024;
// As long as the game's name field takes, counted as the field counts: in UTF-16 units.
constexpr int MAX_NAME_UNITS = 24;
// Guide numbers run from 0 to 99. FinishGuide adds each at most once, which bounds how far
// requests can grow the saved list.
constexpr std::uint32_t MAX_GUIDES = 100;

// RedeemCode answers with these numbers in place of the em result codes.
constexpr std::uint32_t UNKNOWN_CODE = 1, USED_CODE = 2;

// Registering and changing a name use different messages with the same fields, so one template
// serves both. A refused name leaves the profile as it was and the answer without a nickname.
template <class Request, class Answer>
void SetNickname(Exchange& exchange, const Request& request, Answer& answer) {
    answer.set_uid(exchange.Profile.uid());
    const std::string& name = request.nickname();
    // No character takes more than three bytes a unit, so a longer name is refused uncounted.
    if (name.empty() || name.size() > 3 * MAX_NAME_UNITS || Utf8::Utf16Length(name) > MAX_NAME_UNITS) {
        return answer.set_result(REFUSED);
    }
    exchange.Profile.set_nickname(name);
    answer.set_nickname(name);
}

void SetAppearance(Exchange& exchange, const game::C2SSetAppearance& request, game::S2CSetAppearance& answer) {
    answer.set_typ(request.typ());
    const auto kind = static_cast<AppearanceKind>(request.typ());
    if (kind == AppearanceKind::Head) {
        exchange.Profile.set_head(request.itemid());
    } else if (kind == AppearanceKind::HeadUrl && request.data().size() <= MAX_URL_BYTES) {
        // Clears the numbered head, so a head of 0 goes with a picture address. Choosing a
        // numbered head above leaves the stored address in place.
        exchange.Profile.set_head(0);
        exchange.Profile.set_headurl(request.data());
    } else {
        // Reached by unknown kinds and also by an address over MAX_URL_BYTES; neither changes the
        // profile.
        answer.set_result(em::ERR);
    }
}

void FinishGuide(Exchange& exchange, const game::C2SWarGuide& request, game::S2CWarGuide& answer) {
    answer.set_typ(request.typ());
    answer.set_value(request.value());
    if (request.value() >= MAX_GUIDES) return answer.set_result(em::NUM_ERR);
    // Finishing a guide again succeeds without a second entry, so the client can repeat the
    // request.
    if (!Contains(exchange.Profile.finishedguideindex(), request.value())) {
        exchange.Profile.add_finishedguideindex(request.value());
    }
}

void GetNotices(Exchange& exchange, const game::C2SGetNoticeReq&, game::S2CGetNoticeResp& answer) {
    const auto& notices = exchange.Content.Rules.Notices;
    // The answer has three separate fields instead of a list, so at most three notices are sent.
    // The mutable calls create all three, and with fewer notices the remaining ones go out empty.
    const std::array places{answer.mutable_one(), answer.mutable_one2(), answer.mutable_one3()};
    for (std::size_t i = 0; i < std::min(places.size(), notices.size()); ++i) {
        places[i]->set_titel(notices[i].Title);
        places[i]->set_body(notices[i].Body);
    }
}

void RedeemCode(Exchange& exchange, const game::C2SGiftGet& request, game::S2CGiftGet& answer) {
    const auto& codes = exchange.Content.Rules.GiftCodes;
    // Typed codes are trimmed and upper-cased, so " abc1 " finds "ABC1". The keys in GiftCodes
    // must therefore be in upper case to be found.
    const auto gift = codes.find(ToUpper(Trim(request.id())));
    if (gift == codes.end()) return answer.set_result(UNKNOWN_CODE);
    // Stores the table's key and not the typed text, so another spelling of the same code counts
    // as used. The insert comes before the grant and fails on a repeat.
    if (!exchange.Player.UsedCodes.insert(gift->first).second) return answer.set_result(USED_CODE);
    exchange.Grant(ToItemPairs(gift->second), answer.mutable_itemlst());
}

void GetTime(Exchange& exchange, const game::C2SGetServerTime&, game::S2CGetServerTime& answer) {
    answer.set_time(exchange.World.Now());
}

void Chat(Exchange& exchange, const game::C2SChatServerChat& request) {
    // This handler has no answer to fill, so an overlong message is dropped without a reply.
    if (request.msg().size() > MAX_CHAT_BYTES) return;
    game::S2CChatServerChat line;
    line.set_typ(request.typ());
    // The sender's details come from the profile, so a request can't speak under another player's
    // name.
    line.set_uid(exchange.Profile.uid());
    line.set_head(exchange.Profile.head());
    line.set_headurl(exchange.Profile.headurl());
    line.set_nick(exchange.Profile.nickname());
    line.set_msg(request.msg());
    exchange.ToEveryone.push_back(ProtoBuffType::Pack(line));
}

}  // namespace

void Routes::AddProfileRequests() {
    // Add needs a concrete function, so the template is instantiated by hand for each pair of
    // messages.
    Add(SetNickname<game::C2SRegisterNickname, game::S2CRegisterNickname>);
    Add(SetNickname<game::C2SChangeNickname, game::S2CChangeNickname>);
    Add(SetAppearance);
    Add(FinishGuide);
    Add(GetNotices);
    Add(RedeemCode);
    Add(GetTime);
    Add(Chat);
}

}  // namespace threefold::standin
