#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"
#include "net/wire/ItemPairs.h"

namespace threefold {

// One mail.
struct MailData {
    int64_t MailID = 0;  // Unix seconds * 10^9 + a serial number
    int MailType = 0;    // 0 the player's own, 1 sent to everybody
    std::string Title{};
    std::string Content{};
    bool IsRead = false;
    bool IsTaken = false;  // also set when there is nothing to take
    ItemPairs RewardList{};

    bool HasReward() const { return !RewardList.empty(); }
    int64_t Timestamp() const { return MailID / 1'000'000'000; }
};

// Shared, so that an open mail stays readable and current while the mailbox is sorted or emptied.
using MailPtr = std::shared_ptr<const MailData>;

// The mailbox in display order: unread, then with rewards to take, then finished, the newest first in each.
class MailManager : public NormalSingleton<MailManager> {
public:
    static constexpr EventKey<> EVENT_MAIL_CHANGED{"Mail_Changed"};

    std::vector<MailPtr> MailList() const { return {mMailList.begin(), mMailList.end()}; }
    bool HasAvailable() const;

    void AddMail(MailData mail);
    void AddMails(std::vector<MailData> mails);
    void DeleteMail(const std::vector<int64_t>& mailIDs);
    void Clear();

    void OpenMail(const MailData& mail);
    void TakeMailReward(const MailData& mail, const Action& done = {});
    void TakeAllRewards();
    void DeleteUseless();

private:
    std::shared_ptr<MailData> Find(int64_t mailID) const;
    void Grant(const ItemPairs& rewards);
    void Sort2Mails();

    std::vector<std::shared_ptr<MailData>> mMailList;
};

}  // namespace threefold
