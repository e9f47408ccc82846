/*
 * Runs Dear ImGui inside the game's frame. Step feeds it the screen size and input, raises the
 * listeners' drawing between NewFrame and Render, and then claims input and the keyboard as ImGui
 * asks. DrawOverlay later turns the finished draw data into the engine's vertices. The font is
 * rebuilt from the characters gathered so far whenever a new one turns up, and its picture lives
 * in the shared atlas. ImGui counts y from the top and the engine from the bottom, so positions
 * are flipped on the way in and out.
 */
#include "engine/debug/GuiBackend.h"

#include <imgui.h>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/text/Utf8.h"

namespace threefold {
namespace {

constexpr float FONT_PIXELS = 32;
// Widgets are sized for a screen of this height, and scaled from there.
constexpr float DESIGN_HEIGHT = 960, DESIGN_FONT_SIZE = 20;

constexpr std::pair<ImGuiKey, Key> KEYS[] = {
    {ImGuiKey_Backspace, Key::Backspace}, {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},    {ImGuiKey_Home, Key::Home},     {ImGuiKey_End, Key::End},
    {ImGuiKey_Enter, Key::Enter},         {ImGuiKey_Escape, Key::Escape}, {ImGuiKey_Tab, Key::Tab},
};

// The bytes of the game's plain font; empty when there is none.
std::string ReadPlainFont() {
    // A missing or unreadable list becomes an empty object, so the lookups below fall back to
    // empty names instead of failing.
    const Json list = ParseJsonValue(Resources::Read("settings/Fonts.json").value_or("")).value_or(Json::object());
    const std::filesystem::path folder = list.value("SystemFolder", "");
    return ReadFile(folder / list.value(Json::json_pointer("/Fonts/Plain/0/File"), "")).value_or("");
}

}  // namespace

Gui::Backend::Backend(const Action& draw) : FrameService(FramePhase::Overlay), mDraw(draw) {
    // Printable ASCII is there from the start, so ordinary labels do not force a rebuild.
    for (char32_t letter = U' '; letter <= U'~'; ++letter) mCharacters.insert(letter);
}

Gui::Backend::~Backend() {
    // The context exists only if a listener was ever present.
    if (mContext) ImGui::DestroyContext(mContext);
}

void Gui::Backend::UseCharacters(std::string_view text) {
    for (char32_t letter : Utf8::Decode(text)) {
        // Control characters have no glyph, and ImGui cannot index letters above its limit. Only a
        // character that was not yet in the set makes the font stale.
        if (letter > U' ' && letter <= IM_UNICODE_CODEPOINT_MAX) mIsFontStale |= mCharacters.insert(letter).second;
    }
}

void Gui::Backend::Step() {
    // Kept for DrawOverlay, which must not draw an old frame when this one was skipped.
    mHasFrame = static_cast<bool>(mDraw);
    // If the last listener left during typing, the keyboard is given back here.
    if (!mHasFrame) return FollowKeyboard(false);
    if (!mContext) {
        mContext = ImGui::CreateContext();
        // Stops ImGui from saving window positions to a file.
        ImGui::GetIO().IniFilename = nullptr;
        mFontFile = ReadPlainFont();
    }
    // The order counts. FeedInput flips the pointer by the display height set here and may add
    // typed letters to the font. The font must then be built before NewFrame, since ImGui locks it
    // during the frame; letters first used by a listener therefore appear one frame later.
    FitToScreen();
    FeedInput();
    if (mIsFontStale) BuildFont();

    BoxCount = 0;
    ImGui::NewFrame();
    Guarded(mDraw);
    ImGui::Render();

    const ImGuiIO& io = ImGui::GetIO();
    if (io.WantCaptureMouse || io.WantTextInput) Input::Capture();
    // ImGui knows only after the frame whether a text field is active, so FeedInput goes by the
    // previous frame's answer.
    FollowKeyboard(io.WantTextInput);
}

void Gui::Backend::BuildFont() {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Clear();
    ImFontConfig config;
    config.SizePixels = FONT_PIXELS;
    config.OversampleH = 1;
    std::vector<ImWchar> ranges;
    // ImGui wants pairs of first and last letter, closed by a zero. Each letter is its own range:
    // 'A' gives 65, 65.
    for (char32_t letter : mCharacters) ranges.insert(ranges.end(), 2, static_cast<ImWchar>(letter));
    ranges.push_back(0);
    if (mFontFile.empty()) {
        fonts.AddFontDefault(&config);
    } else {
        // The bytes belong to mFontFile and serve later rebuilds, so the atlas must not free them.
        config.FontDataOwnedByAtlas = false;
        fonts.AddFontFromMemoryTTF(mFontFile.data(), static_cast<int>(mFontFile.size()), FONT_PIXELS, &config,
                                   ranges.data());
    }

    unsigned char* coverage = nullptr;
    // A reference, so that ImGui writes the size straight into the picture.
    Vec2i& size = mFontPicture.Size;
    fonts.GetTexDataAsAlpha8(&coverage, &size.x, &size.y);
    mFontPicture.Pixels.clear();
    for (std::uint8_t alpha : std::span(coverage, size.x * size.y)) mFontPicture.Pixels.push_back({.A = alpha});
    // Makes DrawOverlay put the new picture into the atlas, even if the old region is still there.
    mFontGeneration.reset();
    mIsFontStale = false;
}

void Gui::Backend::FitToScreen() {
    const Vec2 screen = Application::Current().ScreenSize();
    const float scale = screen.y / DESIGN_HEIGHT;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    // ImGui requires a step above zero, and the first frame or a stopped clock may give none.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
    // On a screen 1920 high the scale is 2, and 2 * 20 / 32 = 1.25 shows the 32-pixel font at 40
    // pixels.
    io.FontGlobalScale = scale * DESIGN_FONT_SIZE / FONT_PIXELS;

    // Starts from the defaults each frame, because ScaleAllSizes multiplies in place and would
    // otherwise compound.
    ImGuiStyle& style = ImGui::GetStyle() = ImGuiStyle();
    style.FramePadding = {8, 6};
    style.FrameRounding = 4;
    style.ScrollbarSize = 24;
    style.WindowMinSize = {8, 8};
    // The lower bound keeps sizes usable on tiny screens: a minimum of 8 shrinks to 2 at the
    // least.
    style.ScaleAllSizes(std::max(scale, 0.25f));
}

void Gui::Backend::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    // On a screen 960 high, an engine y of 900 becomes 60.
    io.MousePos = {Input::Position().x, io.DisplaySize.y - Input::Position().y};
    io.MouseDown[0] = Input::IsHeld();
    for (const auto& [theirs, ours] : KEYS) {
        // ImGui looks its own keys up through this map, so KeysDown can be indexed by the engine's
        // key numbers.
        io.KeyMap[theirs] = static_cast<int>(ours);
        io.KeysDown[static_cast<int>(ours)] = Input::WasPressed(ours);
    }

    const auto type = [&](const std::string& text) {
        // Registers the letters before Step checks the font, so typed text has its glyphs in the
        // same frame.
        UseCharacters(text);
        io.AddInputCharactersUTF8(text.c_str());
    };
    // A paste is fed in as if it were typed, and only while a text field has the keyboard.
    if (mHasKeyboard && Input::WasPressed(Key::Paste)) type(Application::Current().Clipboard());
    for (const InputEvent& event : Input::Events()) {
        if (const auto* wheel = std::get_if<WheelInput>(&event)) io.MouseWheel += wheel->Notches.y;
        const auto* text = std::get_if<TextInput>(&event);
        // Text still being composed may change, so only the finished text is passed on.
        if (text && !text->IsComposing && mHasKeyboard) type(text->Text);
    }
}

void Gui::Backend::FollowKeyboard(bool isWanted) {
    // Acts only on a change, so the keyboard is not started anew in each frame of typing.
    if (std::exchange(mHasKeyboard, isWanted) == isWanted) return;
    if (isWanted) return Application::Current().StartTextInput({Input::Position(), Input::Position()});
    Application::Current().StopTextInput();
}

void Gui::Backend::DrawOverlay(DrawList& list) {
    if (!mHasFrame) return;
    Atlas& atlas = Atlas::Instance();
    // The picture is added again after a rebuild, when the atlas has a new generation, or when it
    // no longer keeps the region. Keep is asked only if the generation still matches.
    if (mFontGeneration != atlas.Generation() || !atlas.Keep(mFontRegion)) {
        mFontRegion = atlas.Add(mFontPicture);
        mFontGeneration = atlas.Generation();
    }

    const ImDrawData& frame = *ImGui::GetDrawData();
    const float height = frame.DisplaySize.y;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const ImDrawList* layer : std::span(frame.CmdLists, frame.CmdListsCount)) {
        for (const ImDrawCmd& command : layer->CmdBuffer) {
            vertices.clear();
            indices.clear();
            for (ImDrawIdx index : std::span(layer->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                const ImDrawVert& corner = layer->VtxBuffer[index];
                const ImVec4 color = ImGui::ColorConvertU32ToFloat4(corner.col);
                // The indices point into the whole layer's vertices, but the list gets only this
                // command's. So each corner is copied and numbered afresh from 0, and shared
                // corners are repeated.
                indices.push_back(static_cast<int>(vertices.size()));
                vertices.push_back({{corner.pos.x, height - corner.pos.y},
                                    ToRgba({color.x, color.y, color.z, color.w}),
                                    mFontRegion.UvAt({corner.uv.x, 1 - corner.uv.y})});
            }
            const ImVec4& clip = command.ClipRect;
            // Flipping swaps the top and bottom edges: y from 100 to 300 on a screen 960 high
            // becomes 660 to 860.
            list.SetClip(Rect{{clip.x, height - clip.w}, {clip.z, height - clip.y}});
            if (!vertices.empty()) list.Add(mFontRegion.Texture, vertices, indices);
        }
    }
    // Whatever is added to the list afterwards must not inherit the last command's clip.
    list.SetClip(std::nullopt);
}

}  // namespace threefold
