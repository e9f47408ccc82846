/*
 * Draws boxes, text and buttons straight onto ImGui's foreground layer and answers pointer
 * questions from ImGui's input state. A rectangle is moved by the backend's Origin and cut to the
 * current clip before it is drawn or tested. BeginScrollView sets both and EndScrollView resets
 * them, so the two must come in pairs around the content. Nothing is remembered about single
 * widgets: callers repeat their calls each frame and keep the scroll position themselves.
 */
#include "engine/debug/Gui.h"

#include <imgui.h>

#include "engine/core/Singleton.h"
#include "engine/debug/GuiBackend.h"

namespace threefold {
namespace {

constexpr float PIXELS_PER_NOTCH = 80;
constexpr Color PRESSED_SHADE{0.7f, 0.7f, 0.7f, 1};

ImVec2 ToGui(Vec2 point) {
    return {point.x, point.y};
}

ImU32 ToGui(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32({color.R, color.G, color.B, color.A});
}

Vec2 FromGui(ImVec2 point) {
    return {point.x, point.y};
}

ImDrawList& Canvas() {
    return *ImGui::GetForegroundDrawList();
}

// The part of a rectangle that the current scroll view leaves to be seen, on screen.
Rect Visible(const Rect& rect, Vec2 origin) {
    // Outside a scroll view the clip is the whole screen.
    const Rect clip{FromGui(Canvas().GetClipRectMin()), FromGui(Canvas().GetClipRectMax())};
    return Rect{rect.Min + origin, rect.Max + origin}.Intersection(clip);
}

}  // namespace

Gui& Gui::Instance() {
    return Singleton<Gui>();
}

// The backend gets OnGui itself, which is declared before mBackend and so is built first.
Gui::Gui() : mBackend(std::make_unique<Backend>(OnGui)) {}

// Stands here because Backend is only declared in the header, and the unique_ptr needs the whole
// class to delete it.
Gui::~Gui() = default;

void Gui::Box(const Rect& rect, Color color) {
    const Rect area = Visible(rect, mBackend->Origin);
    // A box scrolled out of view makes no window, so it does not hold the pointer either.
    if (area.IsEmpty()) return;
    Canvas().AddRectFilled(ToGui(area.Min), ToGui(area.Max), ToGui(color));

    // It is an empty window that claims the pointer.
    ImGui::SetNextWindowPos(ToGui(area.Min));
    ImGui::SetNextWindowSize(ToGui(area.Size()));
    // ImGui tells windows apart by name, so each box in a frame needs its own: Box0, Box1 and so
    // on. The backend starts the count again each frame, which gives the same names to boxes drawn
    // in the same order.
    ImGui::Begin(("Box" + std::to_string(mBackend->BoxCount++)).c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove);
    ImGui::End();
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const Rect area = Visible(rect, mBackend->Origin);
    // A clear background draws no box, so such a label lets the pointer through.
    if (style.Background.A > 0) Box(rect, style.Background);
    if (text.empty() || area.IsEmpty()) return;
    UseCharacters(text);

    const ImFont* font = ImGui::GetFont();
    const char* end = text.data() + text.size();
    // Measured and wrapped by the full rectangle, not the visible part, so that text does not
    // reflow while it scrolls out of view.
    const Vec2 size = FromGui(font->CalcTextSizeA(style.FontSize, FLT_MAX, rect.Width(), text.data(), end));
    // Centred text 60 wide in a rectangle from x = 100 to 300 starts at 200 - 30 = 170.
    const Vec2 corner = mBackend->Origin + (style.Centered ? rect.Center() - size * 0.5f : rect.Min);
    const ImVec4 clip{area.Min.x, area.Min.y, area.Max.x, area.Max.y};
    // Bold is the same text again, one pixel on.
    for (int shift = 0; shift <= (style.Bold ? 1 : 0); ++shift) {
        Canvas().AddText(font, style.FontSize, ToGui(corner + Vec2(shift, 0)), ToGui(style.TextColor), text.data(), end,
                         rect.Width(), &clip);
    }
}

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const Rect area = Visible(rect, mBackend->Origin);
    // The press must have begun on the button and the pointer must still be there. Dragging on
    // from elsewhere or off before the release does not click.
    const bool isAimedAt =
        area.Contains(FromGui(ImGui::GetIO().MouseClickedPos[0])) && area.Contains(PointerPosition());
    Box(rect, isAimedAt && PointerHeld() ? style.Background * PRESSED_SHADE : style.Background);
    GuiStyle caption = style;
    // The box is already drawn, and a second one would cover its pressed shade.
    caption.Background = Color::Clear();
    Label(rect, text, caption);
    return isAimedAt && PointerReleased();
}

Vec2 Gui::BeginScrollView(const Rect& view, Vec2 scroll, Vec2 contentSize) {
    if (view.Contains(PointerPosition())) scroll.y -= ImGui::GetIO().MouseWheel * PIXELS_PER_NOTCH;
    // Content 1000 high in a view of 400 scrolls from 0 to 600. Content smaller than the view
    // stays at 0.
    scroll = glm::clamp(scroll, Vec2(), glm::max(Vec2(), contentSize - view.Size()));
    Canvas().PushClipRect(ToGui(view.Min), ToGui(view.Max));
    // With the view at y = 50 and a scroll of 80, content at y = 100 lands at 70 on screen. There
    // is one Origin and no stack, so a view must end before another begins.
    mBackend->Origin = view.Min - scroll;
    return scroll;
}

void Gui::EndScrollView() {
    Canvas().PopClipRect();
    mBackend->Origin = {};
}

void Gui::UseCharacters(std::string_view text) {
    mBackend->UseCharacters(text);
}

Vec2 Gui::PointerPosition() const {
    return FromGui(ImGui::GetMousePos());
}

bool Gui::PointerPressed() const {
    return ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

bool Gui::PointerHeld() const {
    return ImGui::IsMouseDown(ImGuiMouseButton_Left);
}

bool Gui::PointerReleased() const {
    return ImGui::IsMouseReleased(ImGuiMouseButton_Left);
}

}  // namespace threefold
