#pragma once

#include "battle/run/BattleData.h"

namespace game {
class S2CWarGet;
}

namespace threefold {

// What the chapter and the endless mode have in common: a run that is kept on the device and on the server.
class StoredRun : public IBattleSource, public RunLists {
public:
    int CurChapterID = 0;  // 0 while no run is stored.
    int CurLevelIndex = 0;
    int Coin = 0;
    int Exp = 0;
    bool IsSpeedUp = false;
    bool JustRevive = false;
    bool HasNewPopulation = false;
    bool NotifyNewPopulation = false;
    bool HasNewEquipment = false;

    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData& data) override;
    // Takes the server's copy of the run.
    void WriteData(const game::S2CWarGet& message);
    // Ends the run. After a change of account it must not be uploaded, or it wipes a run that is not this one.
    void ClearData(bool saveToServer = true);

protected:
    ~StoredRun() = default;

    virtual void WriteSaveFile() = 0;
};
BOOST_DESCRIBE_STRUCT(StoredRun, (RunLists),
                      (CurChapterID, CurLevelIndex, Coin, Exp, IsSpeedUp, JustRevive, HasNewPopulation,
                       NotifyNewPopulation, HasNewEquipment))

}  // namespace threefold
