#pragma once

#include "ui/battle/heroes/HeroSheet.h"
#include "ui/battle/summon/SummonPage.h"

namespace threefold {

class Cheer;
class HeroList;

class UIViewHero : public UIViewHeroSheet {
public:
    Ref<Button> Btn_LevelUp;
    Ref<Image> Img_FragmentCount;
    Ref<Text> Txt_FragmentCount, Txt_LevelUp;
    Ref<Node> Gob_RDLevelUp;
    Ref<HeroList> HeroList_Main;
    Ref<Cheer> Cheer_LevelUp;

    void RegistView() override;
};

// The home screen's page where hero fragments are summoned, and spent on unlocking and levelling heroes.
class UIPanelHero : public UIPanelBase<UIDataBase, UIViewHero, SummonPage> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    void LoadData();
    void ForceChooseHero(int heroID);
    void OnClickLevelUp();
    // Makes the shown hero the one in battle.
    void OnClickChoose();

private:
    SummonKind Kind() const override;
    void GetRewards(Offer offer, Action finish) override;
    void OnChooseHero(int heroID);
    void OnLevelUp(const DataHero& hero, int answeredLevel);

    const DataHero* mCurDataHero = nullptr;
    int mLevel = 0;
    // When the last unlock or level-up was answered, in unscaled seconds.
    float mGrownAt = -1;
};

}  // namespace threefold
