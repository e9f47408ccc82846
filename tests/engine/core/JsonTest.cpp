/*
 * Reads and writes described structs as JSON. Soldier mixes a base class, an enum, vectors, shared
 * pointers, both kinds of map and a private member, so one type covers the conversions.
 */
#include "engine/core/Json.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/core/OrderedMap.h"

namespace threefold {
namespace {

BOOST_DEFINE_ENUM_CLASS(Race, Human, Orc)

struct Named {
    std::string Name = "nobody";
    BOOST_DESCRIBE_CLASS(Named, (), (Name), (), ())
};

struct Soldier : Named {
    Race Kind = Race::Human;
    float Speed = 0.1f;
    Vec2i Cell{-1, -1};
    Color Tint;
    std::vector<std::shared_ptr<Named>> Friends;
    OrderedMap<int, bool> Slots;
    std::map<Race, int> Kills;

    int Secret() const { return mSecret; }

private:
    int mSecret = 7;
    BOOST_DESCRIBE_CLASS(Soldier, (Named), (Kind, Speed, Cell, Tint, Friends, Slots, Kills), (), (mSecret))
};

TEST(Json, WritesWhatItReads) {
    // Already in the writer's own form: base fields come first, and Slots keeps 9 before 2, where
    // a sorted map would swap them.
    const std::string text =
        R"({"Name":"Ada","Kind":"Orc","Speed":0.3,"Cell":[2,5],"Tint":[1.0,0.5,0.0,1.0],"Friends":[{"Name":"Bo"},null],)"
        R"("Slots":{"9":true,"2":false},"Kills":{"Orc":3},"mSecret":8})";
    const auto soldier = ParseJson<Soldier>(text);
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->Secret(), 8);
    EXPECT_EQ(ToJsonText(*soldier), text);
}

TEST(Json, KeepsDefaultsAndAcceptsTheOtherSpellings) {
    // A number becomes text or an enum value, null keeps the default, and the unknown key is
    // passed over.
    const auto soldier = ParseJson<Soldier>(R"({"Name":12,"Kind":1,"Speed":null,"Tint":"#FF0000","Extra":[]})");
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->Name, "12");
    EXPECT_EQ(soldier->Kind, Race::Orc);
    EXPECT_EQ(soldier->Speed, 0.1f);
    EXPECT_EQ(soldier->Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(soldier->Cell, Vec2i(-1, -1));
}

TEST(Json, RefusesWhatDoesNotFitAndNamesTheField) {
    for (const char* text : {"", "<html>", "[]", R"({"Kind":"Elf"})", R"({"Cell":[1]})", R"({"Slots":{"x":true}})",
                             R"({"mSecret":1e30})", R"({"Tint":"#GG"})"}) {
        EXPECT_FALSE(ParseJson<Soldier>(text)) << text;
    }
    // Nesting this deep must be refused, not followed until the stack runs out.
    EXPECT_FALSE(ParseJsonValue(std::string(50000, '[') + std::string(50000, ']')));

    Soldier soldier;
    // The empty object at index 0 is fine and keeps its defaults, so the path in the message leads
    // to index 1.
    EXPECT_THAT([&] { FromJson(Json::parse(R"({"Friends":[{},{"Name":[]}]})"), soldier); },
                testing::ThrowsMessage<JsonError>(testing::StartsWith("Friends: 1: Name: ")));
}

TEST(Json, WritesInvalidUtf8AsTheReplacementCharacter) {
    EXPECT_EQ(ToJsonText(std::string("a\xFF")), "\"a\uFFFD\"");
}

}  // namespace
}  // namespace threefold
