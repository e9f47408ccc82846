/*
 * Bakes small content folders with the real packer and reads the result back through AssetPackage,
 * or writes a manifest and bundles by hand to see damage refused. Each test has a temporary root
 * that is both the packer's source and its target, so the package folder lies beside the art it
 * was made from. Put fills the root, Bake runs the packer, and an AssetPackage on Folder() reads
 * what is there.
 */
#include "engine/assets/AssetPackage.h"

#include <gmock/gmock.h>

#include "engine/assets/PackageFormat.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view SHEET = R"svg(<svg xmlns="http://www.w3.org/2000/svg" data-sheet="" fill="#f00">
  <defs><rect id="half" width="4" height="8"/></defs>
  <svg id="Left" x="50" y="9" width="8" height="8" data-border="1 2 3 4" data-pivot="2 8"><use href="#half"/></svg>
  <svg id="Copy" x="70" width="8" height="8" data-scale="2"><use href="#Left"/></svg>
</svg>)svg";
constexpr std::string_view DOT = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 3 5"/>)";

// Runs the real packer on a small content folder.
class Package : public testing::Test {
protected:
    const fs::path& Root() const { return mRoot.Path(); }
    void Put(const char* file, std::string_view text) { WriteFile(mRoot.Path() / file, text); }
    fs::path Folder() const { return mRoot.Path() / package::FOLDER; }

    // What the packer complains of; nothing when it succeeds.
    std::optional<std::string> Bake() {
        // The packer is looked for beside the running test executable, which Linux names in
        // /proc/self/exe.
        const fs::path packer = fs::read_symlink("/proc/self/exe").replace_filename("packer");
        const std::string command =
            Format("'{0}' bake '{1}' '{1}' 2> '{1}/log'", packer.string(), mRoot.Path().string());
        return std::system(command.c_str()) == 0 ? std::nullopt : ReadFile(mRoot.Path() / "log");
    }

private:
    TemporaryFolder mRoot;
};

TEST_F(Package, HoldsEachSpriteOfASheetWithItsMeasures) {
    Put("art/ui/Sheet.svg", SHEET);
    Put("art/Dot.svg", DOT);
    ASSERT_EQ(Bake(), std::nullopt);

    AssetPackage package(Folder());
    EXPECT_THAT(package.SpriteNames(), ElementsAre("Copy", "Dot", "Left"));
    // DOT has no width or height, so its viewBox gives the size.
    EXPECT_EQ(package.ReadSprite("Dot")->Size, Vec2(3, 5));
    EXPECT_FALSE(package.ReadSprite("../Dot"));
    const PackedSprite left = package.ReadSprite("Left").value();
    // The pivot is written in units from the top left and read as a share from the bottom left: 2
    // / 8 = 0.25 and 1 - 8 / 8 = 0.
    EXPECT_EQ(left.Pivot, Vec2(0.25f, 0));
    EXPECT_THAT((std::array{left.Left, left.Top, left.Right, left.Bottom}), ElementsAre(1, 2, 3, 4));

    const Picture copy = Picture::Decode(package.ReadSprite("Copy")->Png).value();
    ASSERT_EQ(copy.Size, Vec2i(16, 16));
    // At scale 2 the red half, 4 wide, fills pixels 0 to 7 of a row, and pixel 8 is the first
    // clear one. It keeps the red under an alpha of 0, so filtering at the edge mixes in no other
    // colour.
    const Rgba inside = copy.Pixels[7], beside = copy.Pixels[8];
    EXPECT_THAT((std::array{inside.R, inside.G, inside.A}), ElementsAre(255, 0, 255));
    EXPECT_THAT((std::array{beside.R, beside.G, beside.A}), ElementsAre(255, 0, 0)) << "the colour bleeds outward";
}

TEST_F(Package, IsBakedAgainOnlyWhereItsSourcesChanged) {
    Put("art/Sheet.svg", SHEET);
    Put("art/Dot.svg", DOT);
    Bake();
    // This marker replaces a bundle whose source stays the same; a second bake that wrote the
    // bundle again would wipe it out.
    Put("package/art.Sheet.bundle", "left alone");
    Put("art/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)");
    Bake();
    EXPECT_EQ(ReadFile(Folder() / "art.Sheet.bundle"), "left alone");
    EXPECT_EQ(AssetPackage(Folder()).ReadSprite("Dot")->Size, Vec2(9, 9));
}

TEST_F(Package, NamesFaultySourcesAndBakesTheRest) {
    Put("art/Sheet.svg", SHEET);
    Put("art/Left.svg", DOT);
    Put("art/Torn.svg", "<svg>\n<g>\n</svg>");
    Put("art/Lost.svg", "<svg width='1' height='1'>\n<use href='#nothing'/></svg>");
    Put("art/Flat.svg", "<svg width='1'/>");
    // value() throws when the bake succeeds, so the packer must report failure even though it
    // still bakes what it can.
    const std::string problems = Bake().value();
    for (const char* problem : {"Torn.svg: line 3", "Lost.svg: line 2: nothing has the id 'nothing'",
                                "Flat.svg: line 1", "Sheet.svg: the sprite Left is also in"}) {
        EXPECT_THAT(problems, HasSubstr(problem));
    }
    EXPECT_TRUE(AssetPackage(Folder()).ReadSprite("Copy"));
}

TEST_F(Package, IsScrambledWithTheConfiguredKeyAndReadThroughTheDecryptionService) {
    Put("art/Dot.svg", DOT);
    Put("settings/ResourceConfig.json", R"({"BuildCodes": [200, 1]})");
    Bake();
    EXPECT_FALSE(Picture::Decode(ReadFile(Folder() / "art.Dot.bundle").value()));
    EXPECT_TRUE(Picture::Decode(AssetPackage(Folder()).ReadSprite("Dot")->Png));

    // The service returns as many bytes as the file holds, so the sprite's range still fits, and
    // each byte that arrives must be the service's own.
    AssetPackage package(Folder());
    package.SetDecryption(
        [](const std::string&, const fs::path& path) { return std::string(fs::file_size(path), '!'); });
    EXPECT_THAT(package.ReadSprite("Dot")->Png, testing::Each('!'));
}

TEST_F(Package, ReportsDamageByFileAndPlace) {
    ExpectError("manifest.txt: this is not");
    EXPECT_FALSE(AssetPackage(Folder()).Open());

    Put("package/manifest.txt", "threefold-package 1\nbundle\tcut\t0\nsound\tBeep\t2 9\nsprite\tDot\t0 wide\n");
    Put("package/cut", "short");
    AssetPackage package(Folder());
    ExpectError("manifest.txt:4");
    ExpectError("cut short at byte 2");
    EXPECT_FALSE(package.HasSprite("Dot"));
    EXPECT_FALSE(package.ReadSound("Beep"));
}

TEST_F(Package, ReadsNoBundleOutsideItsFolder) {
    Put("outside", "secret");
    for (const char* bundle : {"../outside", "..", "", "sub\\..\\..\\outside"}) {
        // The sound's 6 bytes are just the length of the file outside, so a bundle name that was
        // let through would yield a sound.
        Put("package/manifest.txt", Format("threefold-package 1\nbundle\t{0}\t0\nsound\tBeep\t0 6\n", bundle));
        ExpectError("manifest.txt:2: malformed line");
        AssetPackage package(Folder());
        EXPECT_FALSE(package.ReadSound("Beep")) << bundle;
    }
}

TEST_F(Package, AMalformedPictureIsNamedAndDrawsAsABlank) {
    Put("package/manifest.txt",
        "threefold-package 1\nbundle\tart.Torn.bundle\nsprite\tTorn\t0 38 8 8 0.5 0.5 0 0 0 0\n");
    // A picture of 8 x 8 pixels, by its header.
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, which would end a plain C string. The length is the 38
    // bytes that the manifest gives, so the range is right and only the decoding fails.
    Put("package/art.Torn.bundle", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x08 and then junk"s);
    Driver driver({.BakedFolder = Root()});
    const Sprite* torn = Sprite::Find("Torn");
    ASSERT_TRUE(torn);
    ExpectError("sprite Torn in the asset package is malformed");
    const TextureRegion region = torn->Region();
    const auto uploads = Atlas::Instance().TakeUploads();
    // The blank still gets its place in the atlas, on the texture that the sprite's region names.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads.front().Texture, region.Texture);
    EXPECT_TRUE(std::ranges::all_of(uploads.front().Content.Pixels, [](Rgba pixel) { return pixel.A == 0; }));
}

}  // namespace
}  // namespace threefold
