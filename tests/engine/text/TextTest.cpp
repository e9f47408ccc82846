/*
 * Exercises text from raw bytes to drawn quads: UTF-8 decoding, colour tags, line breaking,
 * fitting a label into its rectangle, and glyph rasterising. The line-break cases take their width
 * limit from a second string measured in the same font, so no expectation hangs on font metrics.
 * The widget cases build a Text from markup, change it, and read back the size and layout it ended
 * up showing. Cases that need a font keep a driver alive for their whole body.
 */
#include "engine/canvas/Text.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/Files.h"
#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8.h"
#include "support/CanvasDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;

// Joins the codes of a line's characters back into UTF-8, so a test sees exactly what a line
// holds, including a space left hanging at its end.
std::vector<std::string> LinesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
        std::u32string codes;
        for (const auto& character : line.Characters) codes += character.Code;
        lines.push_back(Utf8::Encode(codes));
    }
    return lines;
}

// Wrapped to the width that `widest` has.
std::vector<std::string> Wrapped(std::string_view text, std::string_view widest) {
    // A limit of 0 has to mean "do not wrap", or the measured width would be that of a fragment of
    // `widest`.
    const float width = TextLayout(TextLayout::Parse(widest, false), Font::Default(), 0).Width();
    return LinesOf(TextLayout(TextLayout::Parse(text, true), Font::Default(), width));
}

TEST(Utf8, ReplacesEachMalformedSequenceAndKeepsWhatFollows) {
    // E4 announces three bytes and B8 is a valid second one, but z cannot continue it. The two
    // bytes become one U+FFFD and z survives.
    EXPECT_EQ(Utf8::Decode("a\xE4\xB8z"), U"a\uFFFDz");
    // One replacement per sequence, not per byte: C0 AF is an overlong form, ED A0 80 encodes a
    // surrogate, and F0 is cut off by the end of the string.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF\xED\xA0\x80中\xF0"), U"\uFFFD\uFFFD中\uFFFD");
    // 1 + 1 + 2: a code point above U+FFFF takes a surrogate pair in UTF-16.
    EXPECT_EQ(Utf8::Utf16Length("a中\U00020000"), 4);
}

TEST(TextLayout, BreaksLinesWhereAReaderExpects) {
    Driver driver;
    // The space at the break stays on the first line and does not count against the width.
    EXPECT_THAT(Wrapped("merge three units", "merge three"), ElementsAre("merge three ", "units"));
    EXPECT_THAT(Wrapped("one\n\ntwo", "one two"), ElementsAre("one", "", "two"));
    // A word wider than the line is split where it stops fitting: seven letters at three per line
    // give 3, 3 and 1.
    EXPECT_THAT(Wrapped("mmmmmmm", "mmm"), ElementsAre("mmm", "mmm", "m"));
    EXPECT_THAT(Wrapped("合成三个单位", "合成三个"), ElementsAre("合成三个", "单位"));
    // Four characters fit, but the comma may not begin a line, so the character before it moves
    // down too.
    EXPECT_THAT(Wrapped("合成三个，单位", "合成三个"), ElementsAre("合成三", "个，单位"));
    // There is room for a fourth character, yet the break comes after the third and keeps 单位
    // together.
    EXPECT_THAT(Wrapped("合成三单位。", "合成三个"), ElementsAre("合成三", "单位。"));
    // A number and its percent sign move down as a unit instead of being split.
    EXPECT_THAT(Wrapped("造成伤120%", "造成伤害"), ElementsAre("造成伤", "120%"));
}

TEST(TextLayout, ObeysOnlyWellFormedColourTags) {
    // Tags nest: closing the green one brings red back for d, and the tags themselves yield no
    // characters.
    const auto text = TextLayout::Parse("a<color=#FF0000>b<color=#00FF00>c</color>d</color>e", true);
    std::vector<std::string> colors;
    for (const auto& character : text) colors.push_back(character.Tint ? character.Tint->ToHex() : "");
    EXPECT_THAT(colors, ElementsAre("", "FF0000", "00FF00", "FF0000", ""));

    // A malformed tag stays in the text as written. The samples are ASCII, so the character count
    // must equal the byte count.
    for (const std::string_view written : {"<color=#GG>x", "x</color>", "<color=#FF0000", "1 < 2"}) {
        EXPECT_EQ(TextLayout::Parse(written, true).size(), written.size()) << written;
    }
    EXPECT_EQ(TextLayout::Parse("<color=#FF0000>", false).size(), 15u);
}

TEST(Text, ShrinksAndThenCutsToStayInItsRectangle) {
    CanvasDriver ui(R"(<Text size="200 50" fontSize="40"/>)");
    const auto text = ui.Get<Text>("Text");
    text->SetText("Go");
    EXPECT_EQ(text->ShownFontSize(), 40);

    text->SetText("Invulnerability");
    // A single word has nowhere to wrap, so the font shrinks until it fits on one line.
    EXPECT_LT(text->ShownFontSize(), 40);
    EXPECT_THAT(LinesOf(text->ShownLayout()), ElementsAre("Invulnerability"));
    EXPECT_FALSE(text->Overflows());

    text->SetText("A description much too long for such a small label, at any size");
    // Shrinking has a lower limit. Text that is still too long there is cut with an ellipsis and
    // reported as overflowing.
    EXPECT_TRUE(text->Overflows());
    EXPECT_THAT(LinesOf(text->ShownLayout()).back(), testing::EndsWith("…"));
    // Layout widths are in units of the font size, hence the multiplication before comparing with
    // the 200 of the rectangle.
    EXPECT_LE(text->ShownLayout().Width() * text->ShownFontSize(), 200);

    // In this mode cutting is the intended result: the size stays at 40 and no overflow is
    // reported.
    text->SetOverflow(TextOverflow::Ellipsis);
    EXPECT_EQ(text->ShownFontSize(), 40);
    EXPECT_FALSE(text->Overflows());
}

TEST(Text, FitsItsPreferredSizeExactlyWhateverTheWindow) {
    CanvasDriver ui(R"(<Text text="Deals 120% damage 造成伤害" outline="4" width="400"/>)");
    const auto text = ui.Get<Text>("Text");
    const Vec2 preferred(text->PreferredWidth(), text->PreferredHeight());
    // At a width of 400 the text wraps to two lines of the default size 36, and the outline adds
    // nothing to the height.
    EXPECT_FLOAT_EQ(preferred.y, 2 * 36 * TextLayout::LINE_HEIGHT);
    // The argument caps the line count without padding it: 1 gives one line, 5 still gives the two
    // that exist.
    EXPECT_FLOAT_EQ(text->PreferredHeight(1), 36 * TextLayout::LINE_HEIGHT);
    EXPECT_FLOAT_EQ(text->PreferredHeight(5), preferred.y);

    ui.App().SetScreenSize({333, 600});
    ui.Step();
    ui.App().Draw();
    EXPECT_EQ(Vec2(text->PreferredWidth(), text->PreferredHeight()), preferred);
    // The preferred width is that of the unwrapped text, so a box of just that width and one
    // line's height must neither wrap nor shrink it.
    text->GetNode()->SetSize({preferred.x, 36 * TextLayout::LINE_HEIGHT});
    EXPECT_EQ(text->ShownFontSize(), 36);
    EXPECT_EQ(text->ShownLayout().Lines().size(), 1u);
}

TEST(Text, DrawsBadBytesOnWholePixelsInOneBatchWithImages) {
    CanvasDriver ui(R"(<Image color="#FF0000" size="100"/><Text x="0.3" y="0.4"/>)");
    ui.Get<Text>("Text")->SetText("A 中\xFF");
    const DrawList& list = ui.App().Draw();
    EXPECT_EQ(list.Batches().size(), 1u);
    // Four quads of four vertices: the image, A, 中 and the replacement for the bad byte. The space
    // draws nothing.
    EXPECT_EQ(list.Vertices().size(), 4u * 4);
    for (const Vertex& vertex : list.Vertices())
        EXPECT_LT(glm::distance(vertex.Position, glm::round(vertex.Position)), 0.01f);
}

TEST(Text, AGrowingTextDoesNotFloodTheAtlas) {
    CanvasDriver ui(R"(<Text text="A" fontSize="64"/>)");
    for (int frame = 1; frame <= 60; ++frame) {
        ui.Get("Text")->SetLocalScale(static_cast<float>(frame) / 60);
        ui.Step();
        ui.App().Draw();
    }
    // Sixty scales could mean sixty rasterised sizes, so a bound of six requires frames to share
    // them. The lower bound keeps the test from passing when nothing was drawn.
    EXPECT_THAT(Atlas::Instance().TakeUploads().size(), testing::AllOf(testing::Gt(0u), testing::Le(6u)));
}

TEST(Font, NamesWhatItCannotOpen) {
    Driver driver;
    ExpectError("Fonts.json: font Gothic");
    // Comparing addresses shows that the fallback is the default font itself, not a copy.
    EXPECT_EQ(&Font::Get("Gothic"), &Font::Default());
    ExpectError("Theme.xml: cannot be read as a font");
    EXPECT_FALSE(FontFace::Open(driver.App().ContentFolder() / "settings/Theme.xml", 0));
}

// A weight is a small part of an em: a glyph grown by ems on every side would take the memory or overflow.
TEST(Font, DrawsAWeightOutOfRangeAsNone) {
    Driver driver;
    const auto list = nlohmann::json::parse(*ReadFile(driver.App().ContentFolder() / "settings/Fonts.json"));
    const std::filesystem::path file = list.at("SystemFolder").get<std::string>() + "/quicksand/Quicksand-Bold.ttf";
    const auto plain = FontFace::Open(file, 0);
    ASSERT_TRUE(plain);
    const GlyphBitmap expected = plain->Rasterise(U'W', 40);
    // Covers both sides of the range, plus NaN, which fails every ordered comparison and so can
    // slip past a simple bounds check.
    for (const float weight :
         {1e12f, 40.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ExpectError("Quicksand-Bold.ttf: a weight of");
        const auto face = FontFace::Open(file, weight);
        ASSERT_TRUE(face) << weight;
        const GlyphBitmap drawn = face->Rasterise(U'W', 40);
        EXPECT_EQ(std::tie(drawn.Width, drawn.Height, drawn.Coverage),
                  std::tie(expected.Width, expected.Height, expected.Coverage))
            << weight;
        EXPECT_EQ(face->Advance(U'W'), plain->Advance(U'W')) << weight;
    }
}

}  // namespace
}  // namespace threefold
