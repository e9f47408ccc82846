#include "skills/buffs/MarkManager.h"

namespace threefold {

void MarkManager::AddMark(MarkType mark) {
    if (++mMarkRecordDic[mark] > 1) return;
    if (MarkBase* logic = GetMarkLogic(mark)) logic->EnterMark();
}

void MarkManager::RemoveMark(MarkType mark) {
    if (!HasMark(mark)) return;
    if (MarkBase* logic = GetMarkLogic(mark); logic && mMarkRecordDic[mark] == 1) logic->ExitMark();
    if (--mMarkRecordDic[mark] <= 0) mMarkRecordDic.erase(mark);
}

MarkBase* MarkManager::GetMarkLogic(MarkType mark) {
    MarkBase* logic = mMarkLogicDic.Get(mark);
    if (logic) logic->Init(mMaster);
    return logic;
}

}  // namespace threefold
