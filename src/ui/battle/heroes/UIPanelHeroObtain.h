#pragma once

#include "net/wire/ItemPairs.h"
#include "ui/battle/summon/ObtainPopup.h"

namespace threefold {

class HeroFragment;

struct UIDataHeroObtain {
    // Hero ids with their numbers of fragments.
    ItemPairs FragmentDic{};
};

class UIViewHeroObtain : public UIViewObtain {
public:
    Ref<UIChest> UIChest_Hero;

    void RegistView() override;
};

// Opens the chest of a hero summon.
class UIPanelHeroObtain : public UIPanelBase<UIDataHeroObtain, UIViewHeroObtain, ObtainPopup> {
public:
    void OnInit() override;

private:
    Ref<UIChest> Chest() const override { return mUIView->UIChest_Hero; }
    int ResultCount() const override { return static_cast<int>(mUIData.FragmentDic.size()); }
    void FillResult(int index) override;
    void ReloadPage() override;

    std::vector<Ref<HeroFragment>> mHeroFragments;
};

}  // namespace threefold
