#pragma once

#include "data/tables/GameEnums.h"
#include "framework/kernel/TableBase.h"

namespace threefold {

// An item that has a detail popup.
struct DataItem : DataBase<DataItem> {
    COLUMN(1, int, Id);
    COLUMN(3, int, ItemType);
    COLUMN(4, int, Quality);
    COLUMN(7, std::string, Icon);
    COLUMN(8, std::string, Reward);
    COLUMN(9, std::string, UseType);
};
TABLE(TableItem, DataItem, int, MissingKey::Log);

// Goods of the shop.
struct DataMall : DataBase<DataMall> {
    COLUMN(1, int, Id);
    COLUMN(2, std::string, Name);
    COLUMN(3, int, Limit);
    COLUMN(4, IntList, Reward);     // TableReward ids
    COLUMN(5, IntList, RewardNum);  // a multiplier for each
    COLUMN(6, CommodityType, Type);
    COLUMN(7, int, Quality);
    COLUMN(8, int, Permanent);
    COLUMN(9, int, Sort);
    COLUMN(10, std::string, Txt);
    COLUMN(11, std::string, Icon);
    COLUMN(12, int, Num);
    COLUMN(13, int, MoneyType);  // 1 real money, 2 free once a day
    COLUMN(14, int, MoneyNum);   // cents
    COLUMN(15, std::string, ProductID);
};
TABLE(TableMall, DataMall, int, MissingKey::Log);

// One content of shop goods.
struct DataReward : DataBase<DataReward> {
    COLUMN(1, int, Id);
    COLUMN(2, std::string, Desc);
    COLUMN(5, int, Item);
    COLUMN(6, int, Num);
};
TABLE(TableReward, DataReward, int, MissingKey::Log);

// A day of the sign-in calendar.
struct DataSign : DataBase<DataSign> {
    COLUMN(1, int, ID);
    COLUMN(3, int, RewardItem);
    COLUMN(4, int, RewardItemNumber);
    COLUMN(5, std::string, Showtxt);
    COLUMN(6, std::string, ShowReward);
};
TABLE(TableSign, DataSign, int, MissingKey::Log);

// A daily task.
struct DataTask : DataBase<DataTask> {
    COLUMN(1, int, TaskID);
    COLUMN(3, std::string, TaskName);
    COLUMN(5, int, TaskGroup);
    COLUMN(6, int, Type);
    COLUMN(7, TaskCondition, Condition);
    COLUMN(8, int, ConditionID);  // 0: any hero, treasure, unit or equipment
    COLUMN(9, int, ConditionVal);
    COLUMN(10, IntList, TaskRewardItem);
    COLUMN(11, IntList, TaskRewardNum);
    COLUMN(12, StringList, TaskRewardIcon);
    COLUMN(13, int, TaskActivation);
    COLUMN(14, int, TaskWeight);
};
TABLE(TableTask, DataTask, int, MissingKey::Log);

// A chest that opens at a number of activation points.
struct DataTaskActivation : DataBase<DataTaskActivation> {
    COLUMN(1, int, id);
    COLUMN(3, int, Type);  // 1 is on the daily bar
    COLUMN(4, int, ActivationCondition);
    COLUMN(5, IntList, ActivationRewardItem);
    COLUMN(6, IntList, ActivationRewardNum);
    COLUMN(7, IntList, ActivationRewardIcon);
};
TABLE(TableTaskActivation, DataTaskActivation, int, MissingKey::Log);

// A kind of monthly card.
struct DataMonthlyCard : DataBase<DataMonthlyCard> {
    COLUMN(1, int, Id);
    COLUMN(2, std::string, Desc);
    COLUMN(3, int, Type);
};
TABLE(TableMonthlyCard, DataMonthlyCard, int, MissingKey::Log);

// The rewards of one level of a season pass.
struct DataPass : DataBase<DataPass> {
    COLUMN(1, int, id);
    COLUMN(3, int, Season);
    COLUMN(4, int, Level);
    COLUMN(5, int, Exp);
    COLUMN(6, IntList, NormalReward);
    COLUMN(7, IntList, AdvancedReward);
};
TABLE(TablePass, DataPass, int, MissingKey::Log);

// The rewards of one level of the growth fund.
struct DataGrowthFund : DataBase<DataGrowthFund> {
    COLUMN(1, int, id);
    COLUMN(3, int, Season);
    COLUMN(4, int, Level);
    COLUMN(5, IntList, NormalReward);
    COLUMN(6, IntList, AdvancedReward);
};
TABLE(TableGrowthFund, DataGrowthFund, int, MissingKey::Log);

}  // namespace threefold
