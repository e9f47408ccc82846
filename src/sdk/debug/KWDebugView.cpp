/*
 * Draws an overlay in immediate mode: OnGui lays out the title, the scrolling sections and the
 * buttons anew on each call. Show stores the sections and subscribes OnGui; HideView unsubscribes
 * it and destroys the node. The font size and line height set at the top of OnGui are what
 * DrawSections measures with, and the height it returns serves the scroll view of the next call.
 */
#include "sdk/debug/KWDebugView.h"

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/text/Utf8.h"
#include "sdk/core/SDKServices.h"

namespace threefold {
namespace {

// In pixels of a phone's screen; a smaller window shrinks them along.
constexpr float PHONE_WIDTH = 1080;
constexpr float FONT_SIZE = 35;
constexpr float TITLE_SIZE = FONT_SIZE + 10;
constexpr float LINE_HEIGHT = 120;
constexpr float MARGIN = 30;
constexpr float SCROLL_BAR = 20;

std::string Heading(const std::string& name) {
    return "===== " + name + " =====";
}

}  // namespace

void KWDebugView::Show(Sections sections) {
    data = std::move(sections);
    ShowDataInfo();
}

void KWDebugView::ShowDataInfo() {
    // Filled before OnGui is subscribed, because OnGui divides the box's width by the number of
    // buttons.
    bottomButtonDict = {{"Close", {this, &KWDebugView::HideView}},
                        {"MaxDebugView", [] { SDKServices::Get().Mediation.ShowDebugger(); }},
                        {"Copy", {this, [this] { Application::Current().SetClipboard(Text()); }}}};
    _pageIndex = PAGE_DATA;
    _title = "Game Information";
    // exchange gives the old flag, so showing an open view again replaces its data without
    // subscribing twice.
    if (!std::exchange(IsShowData, true)) Gui::Instance().OnGui += {this, &KWDebugView::OnGui};
}

// Close calls this from inside OnGui's loop over the buttons, so bottomButtonDict must not be
// changed here.
void KWDebugView::HideView() {
    IsShowData = false;
    Gui::Instance().OnGui -= {this, &KWDebugView::OnGui};
    GetNode()->Destroy();
}

std::string KWDebugView::Text() const {
    std::string text;
    for (const auto& [name, entries] : data) {
        text += Heading(name) + "\n";
        for (const auto& [key, value] : entries()) text += Format("{0} : {1}\n", key, value.Text());
    }
    return text;
}

void KWDebugView::OnGui() {
    Gui& gui = Gui::Instance();
    const Vec2 screen = Application::Current().ScreenSize();
    // A window 540 pixels wide gives 0.5, and so a font size of 17.5 and lines of 60. From 1080
    // upwards it stays at 1.
    const float zoom = std::min(1.0f, screen.x / PHONE_WIDTH);
    fontSize = FONT_SIZE * zoom;
    lineHeight = LINE_HEIGHT * zoom;
    _centeredStyle.FontSize = fontSize;

    const Rect box = Rect::FromSize(screen * 0.1f, screen * 0.8f);
    gui.Box(box, Color::Black().WithAlpha(0.5f));
    gui.Label(Rect::FromSize(box.Min, {box.Width(), lineHeight}), _title,
              {.FontSize = TITLE_SIZE * zoom, .Centered = true, .Bold = true});

    Page& page = mPages[_pageIndex];
    // The title above and the buttons below take one line each: of a box 1536 high with lines of
    // 120, 1296 remain for scrolling.
    const Rect view{box.Min + Vec2(0, lineHeight), box.Max - Vec2(0, lineHeight)};
    page.Drag(view);
    // FixY still holds the height from the call before: 0 at first, and one call late when entries
    // are added.
    page.ScrollPosition = gui.BeginScrollView(view, page.ScrollPosition, {box.Width() - SCROLL_BAR, page.FixY});
    if (_pageIndex == PAGE_DATA) page.FixY = DrawSections(box.Width());
    gui.EndScrollView();

    const GuiStyle buttonStyle{
        .FontSize = fontSize, .TextColor = Color::Black(), .Background = Color::White(), .Centered = true};
    const Vec2 buttonSize(box.Width() / static_cast<float>(bottomButtonDict.size()), lineHeight);
    Vec2 corner(box.Min.x, view.Max.y);
    for (const auto& [label, action] : bottomButtonDict) {
        if (gui.Button(Rect::FromSize(corner, buttonSize), label, buttonStyle)) action();
        corner.x += buttonSize.x;
    }
}

// Starts one line down, leaves a blank line after each section, and returns the y it has reached
// as the content's height.
float KWDebugView::DrawSections(float width) const {
    Gui& gui = Gui::Instance();
    const float half = width / 2 - MARGIN;
    float y = lineHeight;
    for (const auto& [name, entries] : data) {
        gui.Label(Rect::FromSize({MARGIN, y}, {2 * half, lineHeight}), Heading(name), _centeredStyle);
        y += lineHeight;
        for (const auto& [key, value] : entries()) {
            const std::string text = value.Text();
            // Counts characters rather than UTF-8 bytes; a Chinese text would otherwise count as
            // about three times as long.
            const auto length = static_cast<float>(Utf8::Decode(text).size());
            // Estimates the wrapping as if a character were as wide as the font size and three
            // rows fitted one line height. With half at 402 and a font size of 35, 20 characters
            // give 0.58 and so one line height, 40 give 1.16 and so two.
            const float height = lineHeight * (std::floor(length * fontSize / half / 3) + 1);
            gui.Label(Rect::FromSize({MARGIN, y}, {half, height}), key + " : ", _centeredStyle);
            gui.Label(Rect::FromSize({(width - 10) / 2, y}, {half, height}), text, _centeredStyle);
            y += height;
        }
        y += lineHeight;
    }
    return y;
}

void KWDebugView::Page::Drag(const Rect& view) {
    const Gui& gui = Gui::Instance();
    const Vec2 pointer = gui.PointerPosition();
    // Uses the flag from the call before, so the press that starts a drag moves nothing yet. Going
    // from 500 to 480 adds 20 to the scroll position.
    if (IsDragging) ScrollPosition += TouchPosition - pointer;
    // A drag can start only inside the view, but then goes on while the pointer is held, even
    // outside it.
    IsDragging = gui.PointerPressed() ? view.Contains(pointer) : IsDragging && gui.PointerHeld();
    TouchPosition = pointer;
}

}  // namespace threefold
