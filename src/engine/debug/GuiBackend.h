#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/FrameService.h"
#include "engine/debug/Gui.h"
#include "engine/render/Atlas.h"

struct ImGuiContext;

namespace threefold {

// Runs Dear ImGui on the engine's input and draw list.
class Gui::Backend : public FrameService {
public:
    explicit Backend(const Action& draw);
    ~Backend() override;

    void UseCharacters(std::string_view text);

    // The boxes drawn so far in this frame.
    int BoxCount = 0;
    // Where the current scroll view's content starts on screen.
    Vec2 Origin;

private:
    void Step() override;
    void DrawOverlay(DrawList& list) override;

    void BuildFont();
    void FitToScreen();
    void FeedInput();
    void FollowKeyboard(bool isWanted);

    const Action& mDraw;
    ImGuiContext* mContext = nullptr;
    bool mHasFrame = false, mHasKeyboard = false;

    // A font with all of Chinese would take seconds to build, so it holds only the characters seen so far.
    std::string mFontFile;
    std::set<char32_t> mCharacters;
    bool mIsFontStale = true;
    Picture mFontPicture;
    TextureRegion mFontRegion;
    std::optional<int> mFontGeneration;
};

}  // namespace threefold
