/*
 * Reads property lists into Json and writes them in the XML and the binary form, with one Parse
 * for both.
 */
#include "engine/assets/PropertyList.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace threefold {
namespace {

TEST(PropertyList, ReadsXmlAndRoundTripsBothForms) {
    const auto list = PropertyList::Parse(R"(<plist version="1.0"><dict>
        <key>name</key><string>三 &amp; three</string>
        <key>all</key><array><integer>-2</integer><real>0.5</real><true/><data>AQI=</data></array>
        <key>when</key><date>2001-01-01T00:01:00Z</date>
    </dict></plist>)");
    // The date becomes seconds since 1970, 978307200 for the start of 2001 plus 60, and AQI= is
    // base64 for the bytes 1 and 2.
    const Json expected{{"name", "三 & three"}, {"all", {-2, 0.5, true, Json::binary({1, 2})}}, {"when", 978307260}};
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, expected);
    EXPECT_EQ(PropertyList::Parse(PropertyList::ToXml(expected)).value(), expected);
    EXPECT_EQ(PropertyList::Parse(PropertyList::ToBinary(expected)).value(), expected);
}

TEST(PropertyList, RefusesJunk) {
    // The last of these has the binary form's opening bytes but no list after them.
    for (const char* junk : {"", "key=value and so on", "<plist><dict><key>", "bplist00 cut short"}) {
        EXPECT_FALSE(PropertyList::Parse(junk)) << junk;
    }
}

}  // namespace
}  // namespace threefold
