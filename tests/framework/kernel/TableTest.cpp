/*
 * Checks the path from sheet text to typed rows: splitting into cells, turning cells into values,
 * and finding rows by key or position. Import demands the headings at the declared positions,
 * while Merge goes by heading alone. Bad cells fall back to a default, but a bad sheet is refused
 * with an error that names it.
 */
#include <gmock/gmock.h>

#include <glm/vec3.hpp>

#include "framework/kernel/TableBase.h"
#include "support/driver/LogWatch.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Cells hold these as numbers, so the order matters: "2,1" reads as Square, Round.
enum class Shape { None, Round, Square };

// The first argument is the column counted from 0. Columns 0 and 2 are not declared, so a sheet
// may use them for notes.
struct DataThing : DataBase<DataThing> {
    COLUMN(1, int, ID);
    COLUMN(3, std::string, Title);
    COLUMN(4, std::vector<Shape>, Shapes);
};
TABLE(TableThing, DataThing, int, MissingKey::Log);

struct DataWord : DataBase<DataWord> {
    COLUMN(1, std::string, Word);
};
TABLE(TableWord, DataWord, std::string, MissingKey::Silent);

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    // The byte order mark is a literal of its own because the a after it would otherwise be taken
    // as another hex digit. The blank line gives no row, spaces are kept, and a quote inside an
    // unquoted cell is plain text.
    const auto rows = Csv::Parse(
        "\xEF\xBB\xBF"
        "a,\"b,\"\"c\"\"\nd\",\r\n\r\n\"\", e ,5\" nail");
    ASSERT_TRUE(rows);
    EXPECT_THAT(*rows, ElementsAre(ElementsAre("a", "b,\"c\"\nd", ""), ElementsAre("", " e ", "5\" nail")));
    EXPECT_FALSE(Csv::Parse("a,\"never closed\n"));
}

TEST(DataParser, FallsBackOnCellsThatDoNotFit) {
    // The last value is one more than the largest int, so it gives 0 instead of wrapping round.
    const std::pair<const char*, int> ints[] = {{" +12 ", 12}, {"-7", -7}, {"12a", 0},
                                                {"1.5", 0},    {"", 0},    {"2147483648", 0}};
    for (const auto& [cell, value] : ints) EXPECT_EQ(DataParser::ParseInt(cell), value) << cell;
    EXPECT_THAT(DataParser::ParseListFloat(" -1.5e1 ,nan,.25,inf,"), ElementsAre(-15.0f, 0.25f));
    EXPECT_TRUE(DataParser::ParseBool(" TRUE "));
    EXPECT_FALSE(DataParser::ParseBool("1"));
    // Number lists drop cells that are empty or unreadable, while text lists keep empty cells and
    // spaces. A wholly blank cell still gives an empty text list.
    EXPECT_THAT(DataParser::ParseListInt("1,,2, x,3"), ElementsAre(1, 2, 3));
    EXPECT_THAT(DataParser::ParseListString("a,, b"), ElementsAre("a", "", " b"));
    EXPECT_THAT(DataParser::ParseListString("  "), IsEmpty());
    EXPECT_EQ(DataParser::ParseVector3("1,2"), glm::vec3(1, 2, 0));
    // In the short form each digit is doubled, so the final 8 becomes an alpha of 0x88.
    EXPECT_EQ(DataParser::ParseColor("#F008"), Color::FromBytes(255, 0, 0, 0x88));
    EXPECT_EQ(DataParser::ParseColor("#12"), Color::White());
    // The empty part between the two semicolons is skipped, but the blank one at the end gives a
    // default entry. The fourth field, 9, has no effect.
    EXPECT_THAT(DataParser::ParseListLevelMonster("3&110101;;7&110102&5001,5002&9; "),
                ElementsAre(LevelMonster{3, 110101}, LevelMonster{7, 110102, {5001, 5002}}, LevelMonster{}));
}

TEST(Table, FindsRowsByKeyAndByClampedPosition) {
    TableThing table;
    EXPECT_EQ(table[0], nullptr);
    ASSERT_TRUE(
        table.Import("Note,ID,Label,Title,Shapes\n"
                     "A heading,,,,\n"
                     ",7,ignored, first,\"2,1\"\n"
                     ",3\n"
                     ",7,,second,\n"));
    // The heading line has no ID and is not a row. The short row counts, and so does the second 7,
    // which GetData passes over in favour of the first.
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.GetData(7)->Title, " first");
    EXPECT_THAT(table.GetData(7)->Shapes, ElementsAre(Shape::Square, Shape::Round));
    EXPECT_EQ(table[-5], table.GetData(7));
    EXPECT_EQ(table[99]->Title, "second");

    EXPECT_EQ(table.Find(8), nullptr);
    EXPECT_EQ(TableWord().GetData("absent"), nullptr);
    ExpectError("表[TableThing]找不到ID为[9]的数据！");
    EXPECT_EQ(table.GetData(9), nullptr);
}

TEST(Table, MergeReplacesRowsInPlaceAndAppendsNewOnes) {
    TableThing table;
    table.Merge("ID,Title,Shapes\n1,old,2");
    const DataThing* first = table.GetData(1);
    // The new row 1 is written into the existing object, so the pointer taken earlier stays valid.
    // This sheet has no Shapes column, and the old shapes are cleared, not kept.
    table.Merge(R"(
        Title,ID
        new,1
        other,2
    )");
    EXPECT_EQ(first->Title, "new");
    EXPECT_THAT(first->Shapes, IsEmpty());
    EXPECT_THAT(table.GetAll(), ElementsAre(first, table.GetData(2)));
}

TEST(Table, NamesTheSheetThatItCannotUse) {
    TableThing table;
    ExpectError("TableThing.csv: it is missing");
    EXPECT_FALSE(table.Load("no-such-folder"));
    // The sheet lacks the Label column, so Title stands at 2 and position 3 holds Shapes.
    ExpectError("TableThing.csv: column 3 must be headed Title");
    EXPECT_FALSE(table.Import("Note,ID,Title,Shapes\n,1,shifted,2"));
    ExpectError("TableThing.csv: a quoted cell is never closed");
    EXPECT_FALSE(table.Import("Note,ID,Label,Title,Shapes\n,1,,\"open"));
    ExpectError("TableThing.csv: it has no column Titel");
    EXPECT_FALSE(table.Merge("ID,Titel\n1,x"));
    EXPECT_FALSE(table.IsLoaded());
}

}  // namespace
}  // namespace threefold
