#include "framework/dialogs/SaveWatch.h"

#include "engine/core/Time.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/UIPanelConfirm.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

void SaveWatch::Update() {
    SaveFile& file = SaveFile::Instance();
    if (!file.IsRefusing()) {
        if (mIsTold) UIUtils::ShowLangTips("Save_Resumed");
        mIsTold = false;
        mUntilRetry = RETRY_SECONDS;
        return;
    }
    // The notice waits for a question that is open, which it would take the place of.
    const Ref<UIPanelConfirm> open = BQUtils::GetPanel<UIPanelConfirm>();
    if (!mIsTold && !(open && open->IsOpened())) {
        mIsTold = true;
        UIUtils::ShowConfirm(BQUtils::GetLangTxt("Save_RefusedTitle"), BQUtils::GetLangTxt("Save_Refused"), {}, {}, 1);
    }
    mUntilRetry -= Time::UnscaledDelta();
    if (mUntilRetry > 0) return;
    mUntilRetry = RETRY_SECONDS;
    file.Retry();
}

}  // namespace threefold
