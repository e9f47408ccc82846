#pragma once

#include <optional>
#include <vector>

#include "framework/widgets/ListView.h"

namespace threefold {

class Button;
class Image;
class RewardGlow;
class StarShower;
class Text;
struct DataHero;

// The player's level of a hero; 0 for one that is not unlocked yet.
int HeroLevel(int heroID);

// How far a hero's fragments go towards its next level.
struct FragmentProgress {
    FragmentProgress(const DataHero& hero, int level, int fragments);

    bool IsUpgradable() const { return Needed && Held >= *Needed; }
    float Fill() const { return Needed ? static_cast<float>(Held) / static_cast<float>(*Needed) : 1; }

    int Held;
    // None at the top level.
    std::optional<int> Needed;
};

// A hero's head with its stars and fragments.
class HeroCell : public ListCell {
    COMPONENT(HeroCell, Component, mBtnClick, mImgBg, mImgIcon, mStar, mGobChosen, mGobFragment, mImgFragmentCount,
              mTxtFragmentCount, mGobLock, mGobRD)

public:
    Delegate<void(int index)> DelClick;

    void ConfigCell(const DataHero& hero, int level, int fragments);
    bool IsUpgradable() const { return mIsUpgradable; }
    void ShowUpgrade(bool show);
    void SetChosen(bool chosen) { mGobChosen->SetActive(chosen); }

private:
    void Awake() override;
    void OnClick() { DelClick(Index()); }

    Ref<Button> mBtnClick;
    Ref<Image> mImgBg, mImgIcon, mImgFragmentCount;
    Ref<StarShower> mStar;
    Ref<Text> mTxtFragmentCount;
    Ref<Node> mGobChosen, mGobFragment, mGobLock, mGobRD;
    bool mIsUpgradable = false;
};

// A row of heroes of which one is always chosen.
class HeroList : public ListView<HeroCell> {
    COMPONENT(HeroList, IListView)

public:
    Delegate<void(int heroID)> DelChoose;
    // Lists only the player's heroes, and opens on the one in battle.
    bool ForBattle = false;

    int Count() const override { return static_cast<int>(mDataList.size()); }
    // The hero that the next load opens on.
    void SetCurHeroID(int heroID) { mCurHeroID = heroID; }
    void ForceClickHero(int heroID) { OnClickCell(IndexOf(heroID)); }
    bool IsCurUpgradable() const;
    void RefreshCurCell();

protected:
    void BeforeLoad() override;
    void ConfigCell(HeroCell& cell) override;
    void AfterLoad() override;

private:
    bool HasRow(int index) const { return index >= 0 && index < Count(); }
    int IndexOf(int heroID) const;
    void OnClickCell(int index);

    std::vector<const DataHero*> mDataList;
    int mCurHeroID = -1, mCurIndex = -1;
};

// The fragments of one hero that a summon gave.
class HeroFragment : public Component {
    COMPONENT(HeroFragment, Component, mImgBg, mImgIcon, mTxtFragmentCount, mTxtName, mGlow)

public:
    void Init(const DataHero& hero, int count);

private:
    Ref<Image> mImgBg, mImgIcon;
    Ref<Text> mTxtFragmentCount, mTxtName;
    Ref<RewardGlow> mGlow;
};

}  // namespace threefold
