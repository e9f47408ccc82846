#pragma once

#include "framework/kernel/TableBase.h"

namespace threefold {

// A head that a player can choose.
struct DataPlayerHead : DataBase<DataPlayerHead> {
    COLUMN(1, int, HeadID);
    COLUMN(3, int, Sort);  // its group on the choice screen
    COLUMN(4, std::string, HeadIcon);
};
TABLE(TablePlayerHead, DataPlayerHead, int, MissingKey::Log);

// A named number that belongs to no other table.
struct DataGlobal : DataBase<DataGlobal> {
    COLUMN(1, int, id);
    COLUMN(2, std::string, desc);
    COLUMN(3, std::string, value);
    COLUMN(4, IntList, value2);
};
TABLE(TableGlobal, DataGlobal, int, MissingKey::Log);

// The experience that an account grade needs.
struct DataPlayerGrade : DataBase<DataPlayerGrade> {
    COLUMN(1, int, GradeID);
    COLUMN(3, int, ExpRequired);
};
TABLE(TablePlayerGrade, DataPlayerGrade, int, MissingKey::Log);

// The name of a game server.
struct DataGameServerName : DataBase<DataGameServerName> {
    COLUMN(1, int, ID);
    COLUMN(3, int, ServerNum);
    COLUMN(4, std::string, ServerName);
    COLUMN(5, int, Type);
};
TABLE(TableGameServerName, DataGameServerName, int, MissingKey::Log);

// A gift code.
struct DataCode : DataBase<DataCode> {
    COLUMN(1, std::string, ID);
};
TABLE(TableCode, DataCode, std::string, MissingKey::Log);

// A help text.
struct DataCommonDescription : DataBase<DataCommonDescription> {
    COLUMN(1, int, id);
    COLUMN(2, std::string, title);
    COLUMN(3, std::string, desc);
};
TABLE(TableCommonDescription, DataCommonDescription, int, MissingKey::Log);

}  // namespace threefold
