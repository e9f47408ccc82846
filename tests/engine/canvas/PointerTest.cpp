/*
 * Drives whole canvases through CanvasDriver and checks what controls hear of presses, drags and
 * typed text. PointerProbe writes down the pointer events that reach it, and Take hands over that
 * record and empties it, so an expectation covers just the steps since the previous Take. At gives
 * a point counted from the middle of the canvas, so positions can be worked out from the sizes in
 * the markup. Steps within a test build on the focus, scroll position and text left by earlier
 * ones, so their order matters.
 */
#include <gmock/gmock.h>

#include "engine/canvas/EventSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "support/CanvasDriver.h"

namespace threefold {
namespace {

class PointerProbe : public Component, public PointerHandler {
    COMPONENT(PointerProbe, Component, Ring)

public:
    Action Pressed;

    // Listed in COMPONENT, which lets markup reach it by name, as onClick="Ring" does in the
    // button test.
    void Ring() { mHeard += " ring"; }
    // Each entry starts with a space, so the trim drops the leading one and an empty record stays
    // an empty string.
    std::string Take() { return std::string(Trim(std::exchange(mHeard, {}))); }

private:
    void OnPointerDown(const PointerEvent&) override {
        // Recorded before Pressed runs, as the handler may rearrange the scene. Some tests leave
        // Pressed unset, so an empty Action has to be callable.
        mHeard += " down";
        Pressed();
    }
    void OnPointerUp(const PointerEvent&) override { mHeard += " up"; }
    void OnPointerClick(const PointerEvent&) override { mHeard += " click"; }
    void OnPointerEnter(const PointerEvent&) override { mHeard += " enter"; }
    void OnPointerExit(const PointerEvent&) override { mHeard += " exit"; }

    std::string mHeard;
};

REGISTER_COMPONENT(PointerProbe)

TEST(Pointer, OnlyAPressThatEndsWhereItBeganIsAClick) {
    // Glow and the text are larger than the card and come after it, yet the card must still hear
    // the tap.
    CanvasDriver ui(R"(<PointerProbe name="Card" size="200"><Image sprite="White_Circle" size="200"/></PointerProbe>
        <Image name="Glow" sprite="White_Circle" size="600"/><Text size="600" text="Over it"/>)");
    const auto card = ui.Get<PointerProbe>("Card");
    ui.TapAt(At(0, 0));
    EXPECT_EQ(card->Take(), "enter down up click exit");

    // The end is a raw screen point outside the window. At(-50, -50) would still lie on the card,
    // which reaches 100 units from the middle.
    ui.DragBetween(At(0, 0), {-50, -50});
    EXPECT_EQ(card->Take(), "enter down exit up");

    // Finger 1 alone gives the card nothing, not even an enter.
    ui.Press(At(0, 0), 1);
    ui.Release(At(0, 0), 1);
    EXPECT_EQ(card->Take(), "");

    // Finger 1 comes and goes while finger 0 holds the card, and leaves no trace. Losing the focus
    // then ends the press with an up but no click, although the finger never left the card.
    ui.Press(At(0, 0));
    ui.Press(At(10, 10), 1);
    ui.Release(At(10, 10), 1);
    ui.App().SetFocus(false);
    ui.Step(2);
    EXPECT_EQ(card->Take(), "enter down up exit");
}

TEST(Pointer, ACardIsDraggedOverWorldCellsPastItsFrozenList) {
    CanvasDriver ui(R"(<ScrollView name="Hand" y="-700" size="600 200" direction="both"><Node size="2000">
        <PointerProbe name="Card" dock="top" size="200"><Image name="Unit" color="#FF0000" size="200"/></PointerProbe>
        </Node></ScrollView>)");
    ui.Build(R"(<Node><Camera orthographicSize="32"/><HitArea name="Cell" size="6" with="PointerProbe"/>
        <HitArea name="HealthBar" size="6" sortingOrder="35"/></Node>)");
    const auto card = ui.Get<PointerProbe>("Card"), cell = ui.Get<PointerProbe>("Cell");
    const auto hand = ui.Get<ScrollView>("Hand");
    // The handler takes away what the press landed on: the list is disabled and the touched image
    // leaves the card. The card must still get the exit and up of this press.
    card->Pressed = [&] {
        hand->SetEnabled(false);
        ui.Get("Unit")->SetParent(ui.Root);
    };
    ui.Press(At(0, -700));
    hand->SetEnabled(true);
    ui.MoveTo(At(0, -400));
    ui.MoveTo(At(0, 0));
    // The world cell under the pointer does not count as interface, while the canvas image added
    // further down does.
    EXPECT_FALSE(EventSystem::IsOverInterface(At(0, 0)));
    EXPECT_EQ(card->Take(), "enter down exit");
    EXPECT_EQ(cell->Take(), "enter");
    // The up goes to the card, where the press began, and the cell under the finger only sees the
    // pointer leave. Neither hears a click.
    ui.Release(At(0, 0));
    EXPECT_EQ(card->Take(), "up");
    EXPECT_EQ(cell->Take(), "exit");
    // The list was enabled again in mid-drag, but the 700 units the finger travelled must not
    // scroll it.
    EXPECT_EQ(hand->VerticalPosition(), 1);

    // An alpha of 0 hides the image but does not let the tap through to the cell.
    ui.Build(R"(<Image anchor="stretch" color="#000000" with="CanvasGroup" alpha="0"/>)", ui.Root);
    ui.TapAt(At(0, 0));
    EXPECT_TRUE(EventSystem::IsOverInterface(At(0, 0)));
    EXPECT_EQ(cell->Take(), "");
}

TEST(Button, SwallowsPressesWhenNotInteractableAndPassesThemOnWhenDisabled) {
    CanvasDriver ui(
        R"(<HitArea name="Row" size="400" with="PointerProbe CanvasGroup"><Button size="100" onClick="Ring"/></HitArea>)");
    const auto row = ui.Get<PointerProbe>("Row");
    const auto button = ui.Get<Button>("Button");
    // Take empties the record, so each call reports its own tap alone.
    const auto tap = [&] {
        ui.TapAt(At(0, 0));
        return row->Take();
    };
    ui.Press(At(0, 0));
    EXPECT_EQ(button->PressDepth(), 1);
    ui.Release(At(0, 0));
    ui.Wait(0.2f);
    EXPECT_EQ(button->PressDepth(), 0);
    EXPECT_EQ(row->Take(), "ring");

    // Switching off the group or the button itself gives the same result: no ring, and nothing
    // reaches the row. Only disabling the component lets the row hear the tap.
    row->GetComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_EQ(tap(), "");
    row->GetComponent<CanvasGroup>()->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_EQ(tap(), "");
    button->SetEnabled(false);
    EXPECT_EQ(tap(), "enter down up click exit");
}

TEST(Controls, ASliderKeepsItsDragInsideAListAndAToggleSwapsItsSigns) {
    CanvasDriver ui(R"(<ScrollView size="800"><Node size="800 1600">
        <Node name="Slider" with="Slider" anchor="top" y="-400" size="400 60" maxValue="10" handle="Knob" fillRect="Fill">
          <Node name="Fill" anchor="stretch"/><Node name="Knob" size="60"/></Node>
        <Toggle anchor="top" y="-100" size="100" onSign="On"><Node name="On"/></Toggle></Node></ScrollView>)");
    const auto slider = ui.Get<Slider>("Slider");
    std::vector<float> values;
    slider->ValueChanged = [&](float value) { values.push_back(value); };
    // The slider is centred at 0 and spans -200 to 200, so a press at -100 is a quarter of the
    // way: 0.25 * 10 = 2.5.
    ui.Press(At(-100, 0));
    EXPECT_EQ(ui.RectOf("Fill"), (Rect{{-200, -30}, {-100, 30}}));
    ui.MoveTo(At(0, 300));
    ui.MoveTo(At(400, 300));
    ui.Release(At(500, 300));
    // At x 0 the value is 5, and 400 is held to the end at 10. The release at 500 changes nothing,
    // so there is no fourth call.
    EXPECT_THAT(values, testing::ElementsAre(2.5f, 5, 10));
    // A height of 0 shows that the 300 units of upward drag did not scroll the list.
    EXPECT_EQ(ui.RectOf("Knob").Center(), Vec2(200, 0));

    EXPECT_FALSE(ui.Find("On"));
    ui.Tap("Toggle");
    EXPECT_TRUE(ui.Find("On"));
}

TEST(InputField, EditsWholeCharactersWithinItsLimit) {
    CanvasDriver ui(R"(<InputField size="600 96" limit="6"/>)");
    const auto field = ui.Get<InputField>("InputField");
    ui.Type("lost");
    ui.Tap("InputField");
    EXPECT_TRUE(ui.Find("Placeholder"));
    ui.Type("a中文");
    // The caret moves in front of the last character, so Backspace takes out the middle one whole,
    // though it is three bytes in UTF-8.
    ui.PressKey(Key::Left);
    ui.PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "a文");
    EXPECT_FALSE(ui.Find("Placeholder"));

    // Text still being composed shows in the label at the caret, and Backspace leaves the field's
    // own characters alone meanwhile. The finished character then replaces it.
    Input::Push(TextInput{"ni", true});
    ui.PressKey(Key::Backspace);
    EXPECT_EQ(ui.Get<Text>("InputField/Text")->GetText(), "ani文");
    ui.Type("你");
    // The line break is dropped. With "1" and "2" the field holds five characters, and the last
    // one pasted takes two UTF-16 units where one place is left, so it stays out.
    ui.App().SetClipboard("1\n2\U00020000");
    ui.PressKey(Key::Paste);
    EXPECT_EQ(field->GetText(), "a你12文");

    ui.PressKey(Key::SelectAll);
    ui.Type("x");
    ui.TapAt(At(0, 500));
    ui.Type("lost");
    EXPECT_EQ(field->GetText(), "x");
}

TEST(InputField, ShowsTheStretchAroundTheCaret) {
    CanvasDriver ui(R"(<InputField size="300 96" text="the start of a long line and its end"/>)");
    const auto label = ui.Get<Text>("InputField/Text");
    EXPECT_THAT(label->GetText(), testing::StartsWith("the start"));
    ui.Tap("InputField");
    ui.PressKey(Key::End);
    EXPECT_THAT(label->GetText(), testing::EndsWith("its end"));
    EXPECT_LE(label->PreferredWidth(), label->GetNode()->Size().x);

    // Typed one at a time, as keys come.
    for (const char letter : std::string_view(" and more")) ui.Type(std::string(1, letter));
    EXPECT_THAT(label->GetText(), testing::EndsWith(" and more"));
    EXPECT_LE(ui.RectOf("InputField/Text/Caret").Max.x, ui.RectOf("InputField/Text").Max.x);
    ui.PressKey(Key::Enter);
    EXPECT_THAT(label->GetText(), testing::EndsWith(" and more")) << "what was typed stays in view";
    // Text set by code after editing has ended shows from its start again, not from where the
    // caret was.
    ui.Get<InputField>("InputField")->SetText("a new start of a long line and its end");
    EXPECT_THAT(label->GetText(), testing::StartsWith("a new start"));
}

TEST(InputField, ShakesWhenItsLimitTurnsACharacterAway) {
    CanvasDriver ui(R"(<InputField size="600 96" limit="3"/>)");
    const Ref<Node> label = ui.Find("InputField/Text");
    const Vec2 rest = label->AnchoredPosition();
    // The furthest swing, and how long the line stays at least 16 units away: 8 pixels on a window of half this size.
    const auto swing = [&] {
        float furthest = 0;
        int framesAway = 0;
        // The distance is read before each step, so the first reading is the position at the
        // moment of the call.
        for (int frame = 0; frame < 40; ++frame, ui.Step()) {
            const float distance = glm::distance(label->AnchoredPosition(), rest);
            furthest = std::max(furthest, distance);
            framesAway += distance >= 16;
        }
        return std::pair(furthest, static_cast<float>(framesAway) * Driver::FRAME);
    };
    // Cut to "fou" without a shake. Backspace leaves "fo" and "x" makes "fox", which fills the
    // limit of 3.
    ui.Get<InputField>("InputField")->SetText("four");
    ui.Tap("InputField");
    ui.PressKey(Key::Backspace);
    ui.Type("x");
    EXPECT_EQ(swing().first, 0) << "neither the text set by code nor a character within the limit";

    ui.Type("yz");
    EXPECT_EQ(ui.Get<InputField>("InputField")->GetText(), "fox");
    EXPECT_GE(swing().second, 0.1f) << "long and far enough to be seen";
    EXPECT_EQ(label->AnchoredPosition(), rest);
}

}  // namespace
}  // namespace threefold
