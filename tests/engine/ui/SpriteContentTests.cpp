// Sprites as asset files naming PNG files under the content folder, and the shipped icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Resources.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// Red, green and blue across the top row; white half transparent, black and clear across the bottom one.
const std::vector<std::uint8_t> kSixPixels{255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 128, 0, 0,   0, 255, 0, 0, 0,   0};

// Works in the content folder that ContentTest keeps at dir.Path(), so the pictures written here
// and the asset files written with Write share one root, and a relative path in an asset resolves
// against it.
class SpriteContent : public ContentTest {
protected:
    // A PNG file under the content folder.
    void WritePicture(const std::string& relative, const FrameImage& image) const {
        const std::filesystem::path path = std::filesystem::path(dir.Path()) / relative;
        // WritePng gets a full path whose folder, such as sprites/, may not exist yet, so the
        // parent is created first. A second picture in the same folder is fine, since
        // create_directories accepts one that is already there.
        std::filesystem::create_directories(path.parent_path());
        WritePng(image, path.string());
    }
    // Binary mode matters: text mode may translate line-ending bytes on some platforms and would
    // damage a PNG. A file that cannot be opened gives an empty string.
    std::string Bytes(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(dir.Path()) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SpriteContent, ASpriteReadsItsPngFileAndWritesItsPathBack) {
    // 3 x 2 pixels at four bytes each make the 24 bytes of kSixPixels. Every pixel differs, so a
    // flipped row or swapped channel fails the comparison, and white at alpha 128 would come back
    // darker if the colour were multiplied by its alpha.
    WritePicture("sprites/Six.png", {3, 2, kSixPixels});
    Write("assets/Six.json", R"({"type": "Sprite", "fields": {"file": "sprites/Six.png"}})");
    Write("assets/Blank.json", R"({"type": "Sprite", "fields": {"file": null}})");
    Sprite* six = Resources::Load<Sprite>("Six");
    ASSERT_NE(six, nullptr) << ::testing::PrintToString(log.Errors());
    ASSERT_TRUE(six->HasData());
    EXPECT_EQ(six->Data()->width, 3);
    EXPECT_EQ(six->Data()->height, 2);
    EXPECT_EQ(six->Data()->rgba, kSixPixels);
    EXPECT_EQ(six->file.path, "sprites/Six.png");

    // Null is a valid value, not an error: the load still returns a sprite, and only its pixels
    // are absent. HasData tells the two kinds apart.
    Sprite* blank = Resources::Load<Sprite>("Blank");
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->HasData());

    const TypeInfo* info = TypeRegistry::Get().Find("Sprite");
    ASSERT_NE(info, nullptr);
    // A sprite without a picture is written as null and not as an empty string, which the loader
    // refuses, so what is written can be loaded again.
    EXPECT_EQ(WriteFields(six, *info, {}), Json::parse(R"({"file": "sprites/Six.png"})"));
    EXPECT_EQ(WriteFields(blank, *info, {}), Json::parse(R"({"file": null})"));
}

TEST_F(SpriteContent, AMissingOrBrokenPictureIsALoadErrorNamingTheAssetFieldAndFile) {
    WritePicture("sprites/Good.png", {3, 2, kSixPixels});
    Write("sprites/Text.png", "not a picture at all");
    // A PNG starts with 8 signature bytes and the first chunk's 4 length bytes, so that chunk's
    // type sits at offsets 12 to 15. With the signature left whole, the file is still taken for a
    // PNG and fails at its first chunk, unlike Text.png, which fails as an unknown type.
    std::string misnamed = Bytes("sprites/Good.png");
    misnamed.replace(12, 4, "XXXX");  // the first chunk is no longer the header
    Write("sprites/Misnamed.png", misnamed);
    // `field` is raw JSON, quotes included, so that a bare number can be tried as well as strings.
    // `error` is the part of the message after the field's path, with {root} still to be filled in
    // by Root.
    struct Case {
        std::string field;
        std::string error;
    };
    const Case cases[] = {
        {R"("sprites/Missing.png")", "cannot read the file {root}/sprites/Missing.png"},
        {R"("sprites/Text.png")", "{root}/sprites/Text.png: not a PNG file it can read: unknown image type"},
        {R"("sprites/Misnamed.png")", "{root}/sprites/Misnamed.png: not a PNG file it can read: first not IHDR"},
        {R"("/usr/share/pixmaps/x.png")",
         "expected a path inside the content folder, got \"/usr/share/pixmaps/x.png\""},
        {R"("../elsewhere/x.png")", "expected a path inside the content folder, got \"../elsewhere/x.png\""},
        {R"("")", "expected the path of a PNG file under the content folder or null, got \"\""},
        {R"(3)", "expected the path of a PNG file under the content folder or null, got 3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets an asset of its own, Picture0 to Picture6, so no load can be answered by
        // an earlier case.
        const std::string name = "Picture" + std::to_string(n++);
        Write("assets/" + name + ".json", R"({"type": "Sprite", "fields": {"file": )" + c.field + "}}");
        log.Clear();
        EXPECT_EQ(Resources::Load<Sprite>(name), nullptr) << c.field;
        // The whole list is compared, so a second message about the same fault fails the test too.
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{Root("{root}/assets/" + name + ".json: /fields/file: " + c.error)});
    }
}

// The icons the game ships, as the shop and the HUD load them: square pictures on a clear background.
TEST(ShippedSprites, EveryIconLoadsAs128By128WithAClearCornerAndASolidShape) {
    CapturingSink log;
    UseContent(RealContentDir().string());
    for (const char* name : {"SkinIconGuy", "SkinIconNinja", "SkinIconRobot", "SkinIconKnight", "SkinIconAlien",
                             "SkinIconGold", "LockIcon", "NextLocationIcon", "LocationIconPlaza",
                             "LocationIconRoad", "LocationIconYard"}) {
        const Sprite* sprite = Resources::Load<Sprite>(name);
        ASSERT_NE(sprite, nullptr) << name << ": " << ::testing::PrintToString(log.Errors());
        ASSERT_TRUE(sprite->HasData()) << name;
        const SpritePixels& p = *sprite->Data();
        EXPECT_EQ(p.width, 128) << name;
        EXPECT_EQ(p.height, 128) << name;
        // This must hold before the bytes are indexed below, so it stops the test instead of
        // carrying on.
        ASSERT_EQ(p.rgba.size(), 128u * 128u * 4u) << name;
        EXPECT_EQ(p.rgba[3], 0) << name << ": the top-left corner is clear";
        std::size_t solid = 0;
        // Alpha is the fourth byte of each pixel, so the walk visits 3, 7, 11 and so on. Only full
        // opacity counts; soft edges do not.
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) solid += p.rgba[i] == 255 ? 1 : 0;
        // 128 * 128 / 8 is 2048, so more than an eighth of the picture has to be opaque.
        EXPECT_GT(solid, 128u * 128u / 8u) << name << ": a shape of some size";
    }
    ForgetContent();
}

}  // namespace
}  // namespace contenttest
