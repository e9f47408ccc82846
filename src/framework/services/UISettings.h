#pragma once

#include <boost/describe/class.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"

namespace threefold {

// One layer of screens, and the panel classes that go into it.
struct UIGroupData {
    std::string GroupName;
    bool BlockEvent = false;
    int SortIndex = 0;
    std::vector<std::string> PanelNames{};
};
BOOST_DESCRIBE_STRUCT(UIGroupData, (), (GroupName, BlockEvent, SortIndex, PanelNames))

// What the prefix of a node's name, as in "Btn@Close", says about its class.
struct UIAbbrData {
    std::string Abbr;
    std::string ClassName;
};
BOOST_DESCRIBE_STRUCT(UIAbbrData, (), (Abbr, ClassName))

// How the screens are scaled and stacked.
struct UISettings {
    Vec2 UIResolution{1080, 1920};
    RenderMode UIRendererMode = RenderMode::ScreenSpaceOverlay;
    int PanelDelta = 10;
    int GroupDelta = 150;
    std::vector<UIGroupData> GroupList{{"Base", false, 0}, {"Pop", true, 1}, {"Tip", false, 2}, {"Top", false, 3}};
    std::vector<UIAbbrData> AbbrList{{"Tsf", "Node"}, {"Ctn", "Node"}, {"Gob", "Node"},  {"Cvg", "CanvasGroup"},
                                     {"Rct", "Node"}, {"Txt", "Text"}, {"Img", "Image"}, {"Btn", "Button"}};

    // Empty for a panel that no group lists.
    std::string GetPanelGroupName(const std::string& panelName) const;
    std::map<std::string, std::string> AbbrDic() const;
};
BOOST_DESCRIBE_STRUCT(UISettings, (), (UIResolution, UIRendererMode, PanelDelta, GroupDelta, GroupList, AbbrList))

}  // namespace threefold
