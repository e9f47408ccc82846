/*
 * Keeps the last notice list that EVT_NOTICE_DATA brought and passes it to callers of NoticeGet,
 * which relies on the event having stored the answer first.
 */
#include "net/features/NoticeManager.h"

#include "net/protocol/ProtocolUtils.h"

namespace threefold {

void NoticeManager::Initialize() {
    EventManager::Instance().Register(EVT_NOTICE_DATA, {this, [this](const auto& notices) { mNoticeDatas = notices; }});
}

void NoticeManager::SetIsNewNotice(bool isNew) {
    mIsNewNotice = isNew;
    // Setting it again while it is already true sends the event again.
    if (isNew) EventManager::Instance().Send(EVT_NEW_NOTICE);
}

void NoticeManager::NoticeGet(const Delegate<void(const NoticeList&)>& done) {
    ProtocolUtils::NoticeGet({this, [this, done] { done(mNoticeDatas); }});
}

}  // namespace threefold
