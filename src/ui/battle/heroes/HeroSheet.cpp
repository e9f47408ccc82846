/*
 * Fills the part of a view that describes one hero, at the level the player has. RegistView must
 * run first, as it binds the widgets and collects the attribute cells that ShowHero fills. A
 * locked hero has level 0 and is shown with the values of level 1.
 */
#include "ui/battle/heroes/HeroSheet.h"

#include <algorithm>

#include "battle/bonus/AttrBonus.h"
#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Strings.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/StarShower.h"
#include "ui/battle/cells/AttrCells.h"
#include "ui/battle/cells/UnitRace.h"
#include "ui/battle/heroes/HeroCells.h"

namespace threefold {

void UIViewHeroSheet::RegistView() {
    Bind(Txt_Name, "Txt@Name");
    Bind(Img_Paint, "Paint/Img@Paint");
    Bind(StarShower_Star, "Paint/StarShower@Star");
    Bind(Txt_Desc, "DescBg/Txt@Desc");
    Bind(Txt_Life, "Attr/Life/Txt@Life");
    Bind(Txt_Coin, "Attr/Coin/Txt@Coin");
    Bind(UnitRace_Icon, "Attr/Race/UnitRace@Icon");
    Bind(Txt_Race, "Attr/Race/Txt@Race");
    Bind(Ctn_Attr, "Attr/Ctn@Attr");
    Bind(Img_SkillIcon, "SkillItem/IconBg/Img@SkillIcon");
    Bind(Txt_SkillName, "SkillItem/Txt@SkillName");
    Bind(Txt_SkillDesc, "SkillItem/Txt@SkillDesc");
    // Needs Ctn_Attr to be bound. The layout decides how many cells there are, and so how many
    // bonuses can be shown.
    mHeroAttrs = CommonUtils::GetChildListFirstLayer<AttrCell>(Ctn_Attr);
}

void UIViewHeroSheet::ShowHero(const DataHero& hero) {
    const int id = hero.HeroID, level = HeroLevel(id);
    RefreshHeroAttr(hero, level);
    BQUtils::LoadRes(Img_Paint, hero.HeroPaint);
    LanguageExtension::SetText(Txt_Name, Const::Name::GetHeroName(id));
    LanguageExtension::SetText(Txt_Desc, Const::Name::GetHeroDesc(id));
    StarShower_Star->SetCount(level);

    // Levels count from 1 and entries from 0. With five entries, level 3 reads index 2, level 7
    // stops at index 4, and level 0 is raised from -1 to 0. The limit comes from InitLife but the
    // index also serves coins and skill value, so every read goes through EntryOrZero.
    const int index = std::max(std::min(level, static_cast<int>(hero.InitLife.size())) - 1, 0);
    Txt_Life->SetText(std::to_string(EntryOrZero(hero.InitLife, index)));
    Txt_Coin->SetText(std::to_string(EntryOrZero(hero.InitCoin, index)));
    BQUtils::LoadRes(Img_SkillIcon, hero.SkillIcon);
    LanguageExtension::SetText(Txt_SkillName, Const::Name::GetHeroSkillName(id));
    LanguageExtension::SetText(Txt_SkillDesc, Const::Name::GetHeroSkillDesc(id), EntryOrZero(hero.SkillVal, index));
}

void UIViewHeroSheet::RefreshHeroAttr(const DataHero& hero, int level) {
    // A race below 1 means that the bonuses name no race: the icon is hidden and the text gets an
    // empty name.
    const bool hasRace = hero.Race >= 1;
    UnitRace_Icon->GetNode()->SetActive(hasRace);
    if (hasRace) UnitRace_Icon->SetRace(hero.Race);
    const std::string race = hasRace ? ToLower(Const::Name::GetRaceName(hero.Race)) : "";
    // Without a race, the spaces on both sides of its name meet.
    LanguageExtension::SetText(Txt_Race, Replace(BQUtils::GetLangTxt("Main_AllUnits", race), "  ", " "));

    ShowFirst(mHeroAttrs, hero.AttrIDs.size());
    ForEachAttrBonus(hero, [&](const AttrBonus& bonus) {
        // Growth counts the levels above the first: at 5 per level, level 4 adds 15 and level 1
        // adds 0. The lower bound keeps level 0 from subtracting.
        const int growth = std::max(level - 1, 0) * EntryOrZero(hero.AttrGrowth, bonus.Index);
        // A hero with more bonuses than the layout has cells shows only those that fit.
        if (bonus.Index < mHeroAttrs.size()) mHeroAttrs[bonus.Index]->SetBonus(bonus, growth);
    });
}

}  // namespace threefold
