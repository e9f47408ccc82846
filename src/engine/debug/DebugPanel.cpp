/*
 * Shows registered properties and buttons as Dear ImGui controls and passes the user's changes on.
 * The first entry subscribes Draw to Gui's OnGui, and from then on each frame draws either the
 * small tab or the open panel. Values are not stored here: the controls of an open category ask
 * the getters anew each frame and call the setters on a change. Entries are only ever appended, so
 * an index names the same entry from frame to frame.
 */
#include "engine/debug/DebugPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/debug/Gui.h"

namespace threefold {
namespace {

constexpr ImGuiWindowFlags FIXED = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
// As shares of the screen.
constexpr float TAB_HEIGHT = 0.3f, PANEL_HEIGHT = 0.7f, FIELD_WIDTH = 0.45f;

// A field whose text counts once the editing is over: some properties restart the battle when they are written.
std::optional<std::string> EditText(const char* label, std::string text, ImGuiInputTextFlags flags) {
    // The value may hold letters that the font has not met yet.
    Gui::Instance().UseCharacters(text);
    ImGui::SetNextItemWidth(ImGui::GetIO().DisplaySize.x * FIELD_WIDTH);
    // While a field is being edited, ImGui keeps its own copy of the text, so passing the current
    // value in each frame does not undo the typing. True comes only in the frame in which Enter is
    // pressed.
    if (!ImGui::InputText(label, &text, flags | ImGuiInputTextFlags_EnterReturnsTrue)) return std::nullopt;
    return text;
}

void DrawControl(const char* label, const DebugPanel::Property<int>& number) {
    // The "##" hides the label, which is drawn after the buttons instead. All number fields share
    // this name and are told apart by the ID that DrawEntries pushes.
    const auto text = EditText("##value", std::to_string(number.Get()),
                               ImGuiInputTextFlags_CharsDecimal | ImGuiInputTextFlags_AutoSelectAll);
    // No finished edit gives an empty text, which does not parse, so nothing is wanted. The wider
    // type leaves room for a step past the limits of int.
    std::optional<std::int64_t> wanted = ParseNumber<int>(text.value_or(""));
    for (const auto& [caption, step] : {std::pair(" - ", -1), std::pair(" + ", 1)}) {
        ImGui::SameLine();
        // A step starts from the property's current value and replaces a typed number.
        if (ImGui::Button(caption)) wanted = std::int64_t{number.Get()} + step;
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(label);
    // At 2147483647, " + " wants 2147483648, which does not fit, so the setter is not called.
    if (wanted && std::in_range<int>(*wanted)) number.Set(static_cast<int>(*wanted));
}

void DrawControl(const char* label, const DebugPanel::Property<std::string>& text) {
    if (const auto edited = EditText(label, text.Get(), 0)) text.Set(*edited);
}

void DrawControl(const char* label, const DebugPanel::Property<bool>& flag) {
    // ImGui needs a variable to flip, and the property offers only functions. The setter runs only
    // in the frame of the click.
    bool isOn = flag.Get();
    if (ImGui::Checkbox(label, &isOn)) flag.Set(isOn);
}

void DrawControl(const char* label, const DebugPanel::Button& press) {
    if (ImGui::Button(label)) press();
}

// Whether a button fits on the line of the one before it.
bool FitsBeside(const char* label) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // With a spacing of 8, a caption of 60 and a padding of 8, the button needs 84 pixels.
    const float width = style.ItemSpacing.x + ImGui::CalcTextSize(label).x + 2 * style.FramePadding.x;
    // Must run right after the previous button is drawn, as it measures the last item. That edge
    // is in screen coordinates and the other in window coordinates; they agree because the panel
    // stands at x = 0.
    return ImGui::GetItemRectMax().x + width < ImGui::GetWindowContentRegionMax().x;
}

}  // namespace

DebugPanel& DebugPanel::Instance() {
    return Singleton<DebugPanel>();
}

void DebugPanel::AddNumber(std::string category, std::string label, std::function<int()> get,
                           std::function<void(int)> set) {
    Add({std::move(category), std::move(label), Property<int>{std::move(get), std::move(set)}});
}

void DebugPanel::AddText(std::string category, std::string label, std::function<std::string()> get,
                         std::function<void(std::string)> set) {
    Add({std::move(category), std::move(label), Property<std::string>{std::move(get), std::move(set)}});
}

void DebugPanel::AddSwitch(std::string category, std::string label, std::function<bool()> get,
                           std::function<void(bool)> set) {
    Add({std::move(category), std::move(label), Property<bool>{std::move(get), std::move(set)}});
}

void DebugPanel::AddButton(std::string category, std::string label, Button press) {
    Add({std::move(category), std::move(label), std::move(press)});
}

void DebugPanel::Add(Entry entry) {
    // Subscribing only now keeps Gui without a listener, and so idle, until there is something to
    // show.
    if (mEntries.empty()) Gui::Instance().OnGui += {this, &DebugPanel::Draw};
    Gui::Instance().UseCharacters(entry.Category + entry.Label);
    mEntries.push_back(std::move(entry));
}

const DebugPanel::Control& DebugPanel::Find(std::string_view label) const {
    // The same label may occur in several categories; the one added first wins.
    const auto entry = std::ranges::find(mEntries, label, &Entry::Label);
    if (entry == mEntries.end()) throw std::out_of_range(Format("The debug panel has no entry {0}", label));
    return entry->Kind;
}

void DebugPanel::Draw() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    if (mIsOpen) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({screen.x, screen.y * PANEL_HEIGHT});
        // Begin returns false when nothing of the window shows, but End is still due, so both
        // branches share the one below. The close button clears mIsOpen through the pointer.
        if (ImGui::Begin("Debug (Enter applies a value)", &mIsOpen, FIXED)) DrawEntries();
    } else {
        ImGui::SetNextWindowPos({0, screen.y * TAB_HEIGHT});
        // Begin reads the padding, so it is pushed before that call and can be popped straight
        // after it.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::Begin("Tab", nullptr, FIXED | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::PopStyleVar();
        // A click opens the panel from the next frame on.
        mIsOpen = ImGui::Button(">");
    }
    ImGui::End();
}

void DebugPanel::DrawEntries() {
    // Categories stand in the order of their first entry, even if later entries mix them.
    std::vector<std::string> categories;
    for (const Entry& entry : mEntries) {
        if (std::ranges::find(categories, entry.Category) == categories.end()) categories.push_back(entry.Category);
    }
    for (const std::string& category : categories) {
        if (!ImGui::CollapsingHeader(category.c_str())) continue;
        bool followsButton = false;
        // By index and on a copy: a button may add entries.
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i].Category != category) continue;
            const Entry entry = mEntries[i];
            const bool isButton = std::holds_alternative<Button>(entry.Kind);
            // The exchange comes first in the condition so that it runs for every entry: it notes
            // this one's kind and gives the kind of the one before it. Buttons share a line only
            // when no other control stands between them.
            if (std::exchange(followsButton, isButton) && isButton && FitsBeside(entry.Label.c_str()))
                ImGui::SameLine();
            // Keeps equal labels apart, as well as the number fields' common name.
            ImGui::PushID(static_cast<int>(i));
            Guarded([&] { std::visit([&](const auto& kind) { DrawControl(entry.Label.c_str(), kind); }, entry.Kind); });
            ImGui::PopID();
        }
    }
}

}  // namespace threefold
