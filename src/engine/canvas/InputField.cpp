/*
 * Edits one line of text and shows the stretch of it around the caret. While the field has focus,
 * Update feeds it the frame's input: keys go through Handle, and finished text goes to Edit, which
 * applies the limit and reports changes. Text still being composed is kept apart from mText and
 * only mixed in for display. Changes of text, caret or focus end in Show, which recomputes the
 * visible stretch and places the caret image, which is also the highlight when all is selected.
 */
#include "engine/canvas/InputField.h"

#include <numbers>

#include "engine/app/Application.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace threefold {

REGISTER_COMPONENT(InputField)

namespace {

constexpr float CARET_WIDTH = 4, BLINK_SECONDS = 1, SELECTION_ALPHA = 0.3f;
// Four times to and fro in 0.4 s, 20 units each way: 10 pixels on a window of half the design's size, and still within
// the margins of the kit's box.
constexpr float SHAKE_SECONDS = 0.4f, SHAKE_DISTANCE = 20, SHAKE_SWINGS = 8, SHAKE_FADE = 1.0f / 3;
const Vec2 DEFAULT_MARGIN{24, 0};

}  // namespace

void InputField::Awake() {
    const Ref<Node> node = GetNode();
    if (!mPlaceholder) mPlaceholder = node->FindBelow("Placeholder");
    if (!mLabel) {
        Ref<Node> label = node->FindBelow("Text");
        if (!label) {
            label = Node::Create("Text", node);
            label->Stretch();
            label->SetOffsets(DEFAULT_MARGIN, -DEFAULT_MARGIN);
        }
        mLabel = label->GetOrAddComponent<Text>();
    }
    mLabel->SetLiteral(true);
    // Show measures from the label's left edge along a single line, so wrapping or another
    // alignment would part the caret from the text.
    mLabel->SetWrap(false);
    mLabel->SetAlign(Align::Left);
    mLabel->SetOverflow(TextOverflow::Visible);

    const Ref<Node> label = mLabel->GetNode();
    // Taken before the first shake, as the place that each shake swings around and returns to.
    mLabelRest = label->AnchoredPosition();
    const Ref<Node> caret = label->Find("Caret") ? label->Find("Caret") : Node::Create("Caret", label);
    caret->SetLayer(label->Layer());
    // With anchors and pivot at the middle of the left edge, the caret's x is simply its distance
    // from the start of the shown text.
    caret->SetAnchors({0, 0.5f}, {0, 0.5f});
    caret->SetPivot({0, 0.5f});
    mCaretImage = caret->GetOrAddComponent<Image>();
    Show();
}

// Marking everything as selected makes Edit replace the whole text, so the limit, the filter and
// ValueChanged apply here as they do to typing.
void InputField::SetText(std::string_view text) {
    mComposition.clear();
    mFirstShown = 0;
    mIsAllSelected = true;
    Edit(0, 0, text);
}

void InputField::SetFocused(bool focused) {
    focused = focused && AcceptsInput();
    // Without a change nothing happens, so repeated calls neither restart text input nor move the
    // caret.
    if (std::exchange(mIsFocused, focused) == focused) return;
    mComposition.clear();
    mIsAllSelected = false;
    mCaret = static_cast<int>(Utf8::Decode(mText).size());
    if (focused) {
        Application::Current().StartTextInput(ScreenRectOf(*GetNode()));
    } else {
        Application::Current().StopTextInput();
    }
    Show();
}

void InputField::OnPointerClick(const PointerEvent& event) {
    // Kept because gaining focus puts the caret at the end and may scroll the line, while the
    // click was aimed at what was visible before.
    const int firstShown = mFirstShown;
    const Node& label = *mLabel->GetNode();
    // Converted to multiples of the font size, the unit of the layout. A character counts as
    // passed once the click lies beyond its middle: with three characters 0.5 wide, a click at 0.8
    // passes two.
    const float x = (ScreenToLocal(label, event.Position).x - label.LocalRect().Min.x) / mLabel->FontSize();
    int passed = 0;
    for (const TextLayout::Line& line : mLabel->ShownLayout().Lines()) {
        for (const TextLayout::Character& character : line.Characters)
            passed += character.X + character.Advance / 2 < x;
    }
    SetFocused(true);
    // During composition the label also holds characters that are not in mText, so a place counted
    // there would be wrong.
    if (!mIsFocused || !mComposition.empty()) return;
    mIsAllSelected = false;
    mFirstShown = firstShown;
    mCaret = firstShown + passed;
    Show();
}

void InputField::Update() {
    if (!mIsFocused) return;
    // A press anywhere else ends the focus. Pressed() must already name this press's node here, or
    // a tap on the field itself would do so too.
    if (Input::WasPressed() && EventSystem::Instance().Pressed() != GetNode()) return SetFocused(false);
    for (const InputEvent& event : Input::Events()) {
        // Enter, Escape or a listener may end the focus midway; the remaining events are then
        // dropped.
        if (!mIsFocused) return;
        if (const auto* text = std::get_if<TextInput>(&event)) {
            // Finished text clears the composition before Edit runs, or Show would display both.
            mComposition = text->IsComposing ? Utf8::Decode(text->Text) : U"";
            if (text->IsComposing)
                Show();
            else
                Edit(0, 0, text->Text);
        }
        // While the input method composes, the keys are its own.
        if (const auto* key = std::get_if<KeyInput>(&event); key && mComposition.empty()) Handle(key->Pressed);
    }
    // Lit for the first 0.6 s of each second since the last Show, so the caret stays solid during
    // typing. A selection does not blink.
    const bool isLit = std::fmod(Time::Unscaled() - mBlinkStart, BLINK_SECONDS) < BLINK_SECONDS * 0.6f;
    mCaretImage->SetEnabled(mIsFocused && (isLit || mIsAllSelected));
}

void InputField::Handle(Key key) {
    const int length = static_cast<int>(Utf8::Decode(mText).size());
    const auto moveTo = [&](int index) {
        mCaret = std::clamp(index, 0, length);
        // Moving the caret drops the selection, except for the key that makes it.
        mIsAllSelected = key == Key::SelectAll && length > 0;
        Show();
    };
    switch (key) {
        case Key::Backspace:
            return Edit(1, 0, {});
        case Key::Delete:
            return Edit(0, 1, {});
        case Key::Paste:
            return Edit(0, 0, Application::Current().Clipboard());
        case Key::Copy:
            return Application::Current().SetClipboard(mText);
        case Key::Left:
            // From a full selection Left goes to the start. Right needs no such case: the caret is
            // already at the end, and one step further is clamped back.
            return moveTo(mIsAllSelected ? 0 : mCaret - 1);
        case Key::Right:
            return moveTo(mCaret + 1);
        case Key::Home:
            return moveTo(0);
        case Key::End:
        case Key::SelectAll:
            return moveTo(length);
        case Key::Escape:
            return SetFocused(false);
        case Key::Enter:
            // Focus goes first, so that a listener to Submitted can focus the field again and have
            // it last.
            SetFocused(false);
            return Submitted();
        default:
            return;
    }
}

void InputField::Edit(int before, int after, std::string_view insertion) {
    // A selection covers the whole text, so replacing it means starting from nothing; the caret is
    // then clamped to 0.
    const std::u32string old = std::exchange(mIsAllSelected, false) ? U"" : Utf8::Decode(mText);
    const int length = static_cast<int>(old.size());
    // With "abcd" and the caret at 2, Backspace leaves "a" and "cd", Delete leaves "ab" and "d".
    // At either end of the text the clamps make them do nothing.
    std::u32string head = old.substr(0, std::clamp(mCaret - before, 0, length));
    const std::u32string tail = old.substr(std::min(mCaret + after, length));

    int units = Utf8::Utf16Length(Utf8::Encode(head + tail));
    bool isFull = false;
    for (const char32_t code : Utf8::Decode(insertion)) {
        // Control characters are left out, line breaks among them, so pasted lines join into one.
        if (code < U' ' || code == 0x7F) continue;
        // Characters beyond 0xFFFF take two units: with 9 of 10 used, such a character is refused
        // and ends the insertion, but what came before it stays.
        units += code > 0xFFFF ? 2 : 1;
        if ((isFull = mLimit > 0 && units > mLimit)) break;
        head += code;
    }
    mCaret = static_cast<int>(head.size());
    const std::string previous = std::exchange(mText, Utf8::Encode(head + tail));
    Show();
    if (isFull && mIsFocused) Shake();
    // Comes last, when text, caret and display agree, because a listener may call SetText from
    // here.
    if (mText != previous) ValueChanged(mText);
}

// The line shudders when the limit turns a character away, so that the player sees why nothing came. It swings as far
// as it goes until its last third, which brings it back to rest where it was.
void InputField::Shake() {
    mShake.Kill();
    const Ref<Node> label = mLabel->GetNode();
    // Swings around the remembered place and not the present one, since a shake cut short by the
    // next leaves the label off its rest.
    const auto swing = [label, rest = mLabelRest](float t) {
        // At t = 0.9 the reach is 0.3 of 20, so 6 units; at t = 1 it is 0, which ends the swing
        // exactly at rest.
        const float reach = std::min(1.0f, (1 - t) / SHAKE_FADE) * SHAKE_DISTANCE;
        const float offset = std::sin(t * SHAKE_SWINGS * std::numbers::pi_v<float>) * reach;
        label->SetAnchoredPosition(rest + Vec2(offset, 0));
    };
    mShake = Tween::Value(label, 0, 1, SHAKE_SECONDS, swing).Ease(Ease::Linear).Unscaled();
}

// The label gets only the stretch of the text around the caret that fits it.
void InputField::Show() {
    // SetText may come before Awake, which calls Show itself once the caret exists.
    if (!mCaretImage) return;
    std::u32string codes = Utf8::Decode(mText);
    mCaret = std::min(mCaret, static_cast<int>(codes.size()));
    codes.insert(mCaret, mComposition);
    if (mPlaceholder) mPlaceholder->SetActive(codes.empty());

    Font& font = mLabel->GetFont();
    // Entry i is where character i begins, and one more entry holds the full width, so differences
    // give the width of any stretch.
    std::vector<float> edges{0};
    for (size_t i = 0; i < codes.size(); ++i) {
        const float kerning = i + 1 < codes.size() ? font.Kerning(codes[i], codes[i + 1]) : 0;
        edges.push_back(edges.back() + (font.Advance(codes[i]) + kerning) * mLabel->FontSize());
    }
    const float room = mLabel->GetNode()->Size().x - CARET_WIDTH;
    // Without focus the line stays where the player left it, so that a line sent in vain still shows its end.
    const int caret = mIsFocused ? mCaret + static_cast<int>(mComposition.size())
                                 : std::min(mFirstShown, static_cast<int>(codes.size()));
    // The start moves left to the caret, then right until the caret fits, then left again while
    // all the rest fits. With characters 10 wide and room for 50, eight characters with the caret
    // at the end start at 3; after two deletions the start slides back to 1, so no room is wasted.
    mFirstShown = std::min(mFirstShown, caret);
    while (mFirstShown < caret && edges[caret] - edges[mFirstShown] > room) ++mFirstShown;
    while (mFirstShown > 0 && edges.back() - edges[mFirstShown - 1] <= room) --mFirstShown;
    int end = caret;
    while (end < std::ssize(codes) && edges[end + 1] - edges[mFirstShown] <= room) ++end;
    mLabel->SetText(Utf8::Encode(codes.substr(mFirstShown, end - mFirstShown)));

    // When all is selected, the caret image reaches from the left edge to the caret and becomes
    // the highlight.
    const float x = edges[caret] - edges[mFirstShown];
    mCaretImage->GetNode()->SetAnchoredPosition({mIsAllSelected ? 0 : x, 0});
    mCaretImage->GetNode()->SetSize({mIsAllSelected ? x : CARET_WIDTH, mLabel->FontSize() * TextLayout::LINE_HEIGHT});
    mCaretImage->SetColor(mLabel->GetColor().WithAlpha(mIsAllSelected ? SELECTION_ALPHA : 0.9f));
    mCaretImage->SetEnabled(mIsFocused);
    mBlinkStart = Time::Unscaled();
}

}  // namespace threefold
