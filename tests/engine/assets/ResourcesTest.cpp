/*
 * Lists and reads content files by their path below the content folder, and refuses names that
 * lead out of it.
 */
#include "engine/assets/Resources.h"

#include <gmock/gmock.h>

#include "engine/core/Files.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Resources, AreListedInOrderAndCannotLeaveTheContentFolder) {
    const TemporaryFolder root;
    for (const char* file : {"content/lang/b.csv", "content/lang/a/z.csv", "content/lang/c.txt", "content/settings/x",
                             "content/templates/x", "secret"}) {
        // Each file holds its own path, so what Read returns shows which file it found.
        WriteFile(root.Path() / file, file);
    }
    const Driver driver({.ContentFolder = root.Path() / "content"});

    EXPECT_THAT(Resources::List("lang", ".csv"), testing::ElementsAre("lang/a/z.csv", "lang/b.csv"));
    EXPECT_EQ(Resources::Read("lang/b.csv"), "content/lang/b.csv");
    EXPECT_THAT(Resources::List(".."), testing::IsEmpty());
    EXPECT_THAT(Resources::List("missing"), testing::IsEmpty());
    // The first name is a folder, not a file; the other two lead to a file that exists outside, by
    // way of .. and by an absolute path.
    for (const std::string& name :
         {std::string("lang"), std::string("lang/../../secret"), (root.Path() / "secret").string()}) {
        EXPECT_FALSE(Resources::Exists(name)) << name;
        EXPECT_FALSE(Resources::Read(name)) << name;
    }
}

}  // namespace
}  // namespace threefold
