#pragma once

#include <vector>

#include "framework/services/UIPanelBase.h"

namespace threefold {

class AttrCell;
class Image;
class StarShower;
class Text;
class UnitRace;
struct DataHero;

// The part of a view that describes one hero: portrait, stars, bonuses and skill.
class UIViewHeroSheet : public UIViewBase {
public:
    Ref<Text> Txt_Name, Txt_Desc, Txt_Life, Txt_Coin, Txt_Race, Txt_SkillName, Txt_SkillDesc;
    Ref<Image> Img_Paint, Img_SkillIcon;
    Ref<StarShower> StarShower_Star;
    Ref<UnitRace> UnitRace_Icon;
    Ref<Node> Ctn_Attr;

    void RegistView() override;
    // At the player's level of that hero.
    void ShowHero(const DataHero& hero);

private:
    void RefreshHeroAttr(const DataHero& hero, int level);

    std::vector<Ref<AttrCell>> mHeroAttrs;
};

}  // namespace threefold
