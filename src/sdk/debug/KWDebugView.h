#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/debug/Gui.h"
#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// The testers' overlay of facts about the running build. It exists from Show until HideView.
class KWDebugView : public KWSingleton<KWDebugView> {
public:
    struct DataItem {
        std::string lable;
        std::map<std::string, std::string> data;
    };

    // Each section is asked for its entries in every frame, so that it stays current.
    using Sections = OrderedMap<std::string, Delegate<SDKParams()>>;

    void Show(Sections sections);
    void ShowDataInfo();
    void HideView();
    bool IsShown() const { return IsShowData; }
    // All sections as plain text.
    std::string Text() const;

private:
    static constexpr int PAGE_DATA = 0;
    static constexpr int PAGE_DEBUG = 1;

    // A page that scrolls by dragging.
    struct Page {
        Vec2 ScrollPosition;
        bool IsDragging = false;
        Vec2 TouchPosition;
        // The content's height as last laid out.
        float FixY = 0;

        void Drag(const Rect& view);
    };

    void OnGui();
    float DrawSections(float width) const;

    Sections data;
    std::string _title;
    int _pageIndex = PAGE_DATA;
    OrderedMap<std::string, Action> bottomButtonDict;
    bool IsShowData = false;
    float fontSize = 0;
    float lineHeight = 0;
    GuiStyle _centeredStyle;
    std::array<Page, PAGE_DEBUG + 1> mPages;
};

}  // namespace threefold
