/*
 * Checks that markup becomes a tree of nodes with its parameters, slots, repeats and overrides
 * resolved, that a live tree can be copied, and that faulty markup is reported with its place.
 * Templates are defined by name and looked up when they are used. TestWiring is the component that
 * receives the values, with fields for text, single references and a list.
 */
#include "engine/scene/Templates.h"

#include <gmock/gmock.h>

#include "engine/scene/ComponentClass.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

class TestWiring : public Component {
    COMPONENT(TestWiring, Component, mTitle, mTarget, mRows, mSource)

public:
    // The second string is not given to COMPONENT, so markup cannot set it. It records the title
    // as Awake finds it, which shows that fields are filled in before the hooks run.
    std::string mTitle, TitleAtAwake;
    Ref<Node> mTarget, mSource;
    std::vector<Ref<Node>> mRows;

private:
    void Awake() override { TitleAtAwake = mTitle; }
};

REGISTER_COMPONENT(TestWiring)

TEST(Templates, NestWithParametersSlotsOverridesAndRepeats) {
    Driver driver;
    // The attributes of Template are defaults that a use may replace. Children given at the use go
    // into the node named by slot.
    Templates::Define("TestBox", R"(
        <Template title="none" lid="false" slot="Inside">
          <TestWiring title="$title" size="10 10">
            <Node name="Lid" if="$lid"/>
            <Node name="Inside" anchor="stretch" margin="10 20 30 40"/>
          </TestWiring>
        </Template>)");
    // The doubled sign stands for a plain "$". Repeat makes A_1 and B_2, and sibling 0 then moves
    // B_2 to the front, so the rows, which are collected after that, begin with it.
    const auto box = driver.Build(R"(
        <TestBox name="Box" title="$$5" size="200 100" rows="Inside/*">
          <Repeat each="A;B"><Node name="${item}_$n" dock="top-left" size="20"/></Repeat>
          <Override path="B_2" active="false" sibling="0"/>
        </TestBox>)");

    const auto wiring = box->GetComponent<TestWiring>();
    EXPECT_EQ(wiring->TitleAtAwake, "$5");
    EXPECT_FALSE(box->Find("Lid"));
    EXPECT_THAT(wiring->mRows, testing::ElementsAre(box->Find("Inside/B_2").Get(), box->Find("Inside/A_1").Get()));
    EXPECT_FALSE(wiring->mRows[0]->ActiveSelf());
    // The box reaches from -100 to 100 and from -50 to 50. The margins are left, top, right and
    // bottom: x runs from -100 + 10 to 100 - 30, y from -50 + 40 to 50 - 20.
    EXPECT_EQ(box->Find("Inside")->WorldRect(), (Rect{{-90, -10}, {70, 30}}));

    box->SetSize({400, 100});
    // Layout follows the new size: the left edge is now -200 + 10, and the docked square of 20
    // hangs from the top at 30.
    EXPECT_EQ(wiring->mRows[1]->WorldRect(), (Rect{{-190, 10}, {-170, 30}}));
}

TEST(Templates, ACopyHasTheLiveValuesAndItsOwnInnerReferences) {
    Driver driver;
    Templates::Define("TestOther", "<Node/>");
    const auto original =
        driver
            .Build(
                "<TestWiring target='Deep' source='template:TestOther'><Node><Node name='Deep'/></Node></TestWiring>")
            ->GetComponent<TestWiring>();
    // Changed after the build, so a copy made from the markup would show the old title.
    original->mTitle = "changed";

    const auto copy = Instantiate(original, original->mTarget);
    EXPECT_EQ(copy->TitleAtAwake, "changed");
    // A reference into the copied tree points to the copy's own node, while one to a template
    // outside it stays as it was.
    EXPECT_EQ(copy->mTarget, copy->GetNode()->Find("Node/Deep"));
    EXPECT_EQ(copy->mSource, Templates::Find("TestOther"));
}

TEST(Templates, FaultsNameTheirPlace) {
    Driver driver;
    const std::pair<const char*, const char*> cases[] = {
        {"<Node>\n<Node>\n</Nod>", "TestBad:3: "},
        {"<Node>\n<Nonsense/></Node>", "TestBad:2: \"Nonsense\" is neither"},
        {"<Node x='wide'/>", "TestBad:1: x: \"wide\" is not a number"},
        {"<Node x='nan'/>", "\"nan\" is not a number"},
        {"<Node><Repeat count='99999999999'><Node/></Repeat></Node>", "is not a count"},
        {"<Node colour='red'/>", "TestBad:1: colour: no component"},
        {"<TestWiring target='Nowhere'/>", "\"Nowhere\" is not the path"},
        {"<Node name='$unknown'/>", "$unknown is neither"},
        {"<Node><TestLoop/><TestLoop/><TestLoop/><TestLoop/></Node>", "contains itself"},
    };
    // TestBad does not exist yet, as names are resolved on use. In the last case the two contain
    // each other, and four uses per level would multiply fourfold at each depth if the loop were
    // not caught early.
    Templates::Define("TestLoop", "<TestBad/>");
    for (const auto& [xml, fault] : cases) {
        ExpectError(fault);
        Templates::Define("TestBad", xml);
        Templates::Instantiate("TestBad");
    }
}

}  // namespace
}  // namespace threefold
