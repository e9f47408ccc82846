#pragma once

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

// One announcement.
struct NoticeData {
    std::string Titel{};
    std::string Info{};
};

using NoticeList = std::vector<NoticeData>;

// The server's announcements, and whether the player has yet to see them.
class NoticeManager : public D_MonoSingleton<NoticeManager> {
public:
    static constexpr EventKey<> EVT_NEW_NOTICE{"NoticeManager"};
    static constexpr EventKey<const NoticeList&> EVT_NOTICES_ARRIVED{"UIPanelNotice"};  // asked for or pushed
    static constexpr EventKey<const NoticeList&> EVT_NOTICE_DATA{"NoticeData"};         // asked for

    bool IsNewNotice() const { return mIsNewNotice; }
    void SetIsNewNotice(bool isNew);
    void NoticeGet(const Delegate<void(const NoticeList&)>& done = {});

protected:
    void Initialize() override;

private:
    NoticeList mNoticeDatas;
    bool mIsNewNotice = false;
};

}  // namespace threefold
