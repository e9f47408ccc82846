/*
 * Holds the player's mails and keeps them sorted, and sends EVENT_MAIL_CHANGED when the list or a
 * mail's state changes. Reading, taking and clearing up go to the server first; the local state
 * follows in the answer's callback. Rewards of one or of all mails end in Grant.
 */
#include "net/features/MailManager.h"

#include <algorithm>

#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {
namespace {

bool IsFinished(const std::shared_ptr<MailData>& mail) {
    return mail->IsRead && mail->IsTaken;
}

void SendChanged() {
    EventManager::Instance().Send(MailManager::EVENT_MAIL_CHANGED);
}

}  // namespace

bool MailManager::HasAvailable() const {
    // An empty list gives false, since all_of holds for it.
    return !std::ranges::all_of(mMailList, IsFinished);
}

void MailManager::AddMail(MailData mail) {
    // AddMails sends its event even when nothing is new, so a known mail is stopped here.
    if (!Find(mail.MailID)) AddMails({std::move(mail)});
}

void MailManager::AddMails(std::vector<MailData> mails) {
    for (MailData& mail : mails) {
        // With nothing to take, reading alone makes such a mail finished.
        if (!mail.HasReward()) mail.IsTaken = true;
        // Also drops a duplicate within the batch, because Find sees the mails just added.
        if (!Find(mail.MailID)) mMailList.push_back(std::make_shared<MailData>(std::move(mail)));
    }
    Sort2Mails();
    SendChanged();
}

void MailManager::DeleteMail(const std::vector<int64_t>& mailIDs) {
    std::erase_if(mMailList, [&](const auto& mail) { return std::ranges::count(mailIDs, mail->MailID) > 0; });
    SendChanged();
}

void MailManager::Clear() {
    if (mMailList.empty()) return;
    mMailList.clear();
    SendChanged();
}

void MailManager::OpenMail(const MailData& mail) {
    const auto held = Find(mail.MailID);
    if (!held || held->IsRead) return;
    // The callback shares ownership of the mail, which therefore outlives a deletion from the list
    // before the answer.
    ProtocolUtils::ReadMail(held->MailID, held->MailType, [held] {
        held->IsRead = true;
        SendChanged();
    });
}

void MailManager::TakeMailReward(const MailData& mail, const Action& done) {
    const auto held = Find(mail.MailID);
    if (!held || held->IsTaken) return;
    const auto onTaken = [this, held, done] {
        held->IsTaken = true;
        Grant(held->RewardList);
        done();
    };
    ProtocolUtils::TakeMailReward(held->MailID, held->MailType, {this, onTaken});
}

void MailManager::TakeAllRewards() {
    // Also true for an empty list, so no request is sent then.
    if (std::ranges::all_of(mMailList, &MailData::IsTaken)) return;
    const auto onTaken = [this] {
        ItemPairs allRewards;
        for (const auto& mail : mMailList) {
            if (mail->IsTaken) continue;
            allRewards.insert(allRewards.end(), mail->RewardList.begin(), mail->RewardList.end());
            // Taking all marks the mails read as well; TakeMailReward leaves IsRead as it is.
            mail->IsRead = mail->IsTaken = true;
        }
        Grant(allRewards);
    };
    ProtocolUtils::TakeAllMailRewards({this, onTaken});
}

void MailManager::DeleteUseless() {
    if (mMailList.empty()) return;
    const auto onDeleted = [this] {
        std::erase_if(mMailList, IsFinished);
        SendChanged();
    };
    ProtocolUtils::DeleteUselessMails({this, onDeleted});
}

std::shared_ptr<MailData> MailManager::Find(int64_t mailID) const {
    const auto found = std::ranges::find(mMailList, mailID, &MailData::MailID);
    return found == mMailList.end() ? nullptr : *found;
}

void MailManager::Grant(const ItemPairs& rewards) {
    Sort2Mails();
    UIUtils::GetReward(rewards);
    SendChanged();
}

void MailManager::Sort2Mails() {
    // Descending: unread first, then read ones with a reward left, then finished ones, higher IDs
    // first within each. Unread 5, untaken 9 and finished 12 come out as 5, 9, 12.
    std::ranges::sort(mMailList, std::greater(),
                      [](const auto& mail) { return std::tuple(!mail->IsRead, !IsFinished(mail), mail->MailID); });
}

}  // namespace threefold
