#pragma once

#include <set>
#include <string>
#include <vector>

namespace threefold {

// A list of assets to preload: each name once, in the order of adding, and no empty one.
class PreloadNames {
public:
    void Add(const std::string& name);
    // What every battle needs: the unit's template, shadow and materials, and the figures of levels 0 to 2, which
    // summons and grants may bring on at any moment.
    void AddBattleBasics();
    // A unit's figure and the carriers of its skills.
    void AddUnitRes(int unitID);
    // The icons of a unit's skills.
    void AddUnitSprite(int unitID);
    void AddQualityBackgrounds();

    const std::vector<std::string>& List() const { return mList; }

private:
    std::vector<std::string> mList;
    std::set<std::string> mListed;
};

}  // namespace threefold
