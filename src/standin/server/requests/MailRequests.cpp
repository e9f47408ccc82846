// The mailbox.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

using Mail = commons::PbMailOne;

// Few enough for one frame.
constexpr int MAILS_PER_MESSAGE = 16;

Mail* FindMail(Account& player, std::int64_t id) {
    const auto found = std::ranges::find(player.Mails, id, [](const auto& mail) { return mail->id(); });
    return found == player.Mails.end() ? nullptr : &found->Value;
}

// The client counts a mail without attachments as taken from the start.
bool IsTaken(const Mail& mail) {
    return (mail.type2() & MailFlag::TAKEN) || ToItemPairs(mail.itemlst()).empty();
}

// The client passes over a mail that it holds already.
void Announce(Exchange& exchange, const Mail& mail) {
    game::S2CMailAdd push;
    *push.mutable_one() = mail;
    exchange.Send(push);
}

// A client that missed the answer to a claim still holds the mail as untaken, and would credit it with the next
// take-all. It never refreshes a mail, so its copy has to go first.
void ReplaceCopy(Exchange& exchange, const Mail& mail) {
    game::S2CGmMailDel push;
    push.add_id(mail.id());
    exchange.Send(push);
    Announce(exchange, mail);
}

void ListMails(Exchange& exchange, const game::C2SMailInfoReq&) {
    exchange.Send(game::S2CMailInfoBegin());
    game::S2CMailInfo page;
    for (const auto& mail : exchange.Player.Mails) {
        if (page.lst_size() == MAILS_PER_MESSAGE) exchange.Send(std::exchange(page, {}));
        *page.add_lst() = mail.Value;
    }
    exchange.Send(page);
    exchange.Send(game::S2CMailInfoEnd());
}

void Read(Exchange& exchange, const game::C2SMailRead& request, game::S2CMailRead& answer) {
    answer.set_id(request.id());
    Mail* mail = FindMail(exchange.Player, request.id());
    if (!mail) return answer.set_result(REFUSED);
    mail->set_type2(mail->type2() | MailFlag::READ);
}

void Take(Exchange& exchange, const game::C2SMailGet& request, game::S2CMailGet& answer) {
    answer.set_id(request.id());
    Mail* mail = FindMail(exchange.Player, request.id());
    if (!mail) return answer.set_result(REFUSED);
    if (IsTaken(*mail)) {
        ReplaceCopy(exchange, *mail);
        return answer.set_result(REFUSED);
    }
    mail->set_type2(mail->type2() | MailFlag::TAKEN);
    exchange.Player.Grant(ToItemPairs(mail->itemlst()));
}

void TakeAll(Exchange& exchange, const game::C2SMailGetAll&, game::S2CMailGetAll& answer) {
    for (auto& mail : exchange.Player.Mails) {
        if (IsTaken(mail.Value)) continue;
        // The client credits the untaken mails that it holds, and a prize may have come since it asked for the list.
        Announce(exchange, mail.Value);
        mail->set_type2(mail->type2() | MailFlag::READ | MailFlag::TAKEN);
        exchange.Grant(ToItemPairs(mail->itemlst()), answer.mutable_itemlst());
        answer.add_idlst(mail->id());
    }
    if (!answer.idlst().empty()) return;
    for (const auto& mail : exchange.Player.Mails) ReplaceCopy(exchange, mail.Value);
    answer.set_result(REFUSED);
}

void DeleteFinished(Exchange& exchange, const game::C2SMailDelAll&, game::S2CMailDelAll&) {
    std::erase_if(exchange.Player.Mails,
                  [](const auto& mail) { return (mail->type2() & MailFlag::READ) && IsTaken(mail.Value); });
}

}  // namespace

void Routes::AddMailRequests() {
    Add(ListMails);
    Add(Read);
    Add(Take);
    Add(TakeAll);
    Add(DeleteFinished);
}

}  // namespace threefold::standin
