/*
 * Checks the cache of named assets: Load asks the loader only for a name it does not hold, and
 * hands out the same pointer afterwards. Assets can also be added by hand, which replaces one of
 * the same name. Cache and loader are static, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

using namespace engine;

namespace {

struct Preset : Asset {
    int value = 0;
};
struct OtherAsset : Asset {};

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The loader set by a test captures that test's locals by reference and must not be called
        // once they are gone.
        Resources::SetLoader(nullptr);
        Resources::Clear();
    }
};

TEST_F(ResourcesTest, LoadsByNameAskingTheLoaderOnceAndChecksTheType) {
    std::vector<std::string> asked;
    Resources::SetLoader([&](std::string_view name) -> std::unique_ptr<Asset> {
        asked.emplace_back(name);
        if (name == "Missing") return nullptr;
        auto preset = std::make_unique<Preset>();
        // The value is the length of the name, 5 for "Speed", which shows that the loader's own
        // object comes back.
        preset->value = static_cast<int>(name.size());
        return preset;
    });
    Preset* speed = Resources::Load<Preset>("Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetName(), "Speed");
    EXPECT_EQ(speed->value, 5);
    EXPECT_EQ(Resources::Load<Preset>("Speed"), speed);
    // A cached asset of another type gives null, and the loader is not asked again.
    EXPECT_EQ(Resources::Load<OtherAsset>("Speed"), nullptr);
    EXPECT_EQ(Resources::Load<Preset>("Missing"), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Speed", "Missing"}));
}

TEST_F(ResourcesTest, AddReplacesByNameAndClearUnloads) {
    auto first = std::make_unique<Preset>();
    first->SetName("Config");
    Ref<Preset> firstRef(&Resources::Add(std::move(first)));
    auto second = std::make_unique<Preset>();
    second->SetName("Config");
    Ref<Preset> secondRef(&Resources::Add(std::move(second)));
    // Adding the second asset destroyed the first, so raw pointers to a replaced asset dangle.
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(Resources::Load<Preset>("Config"), secondRef.Get());
    Resources::Clear();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Resources::Load<Preset>("Config"), nullptr);
}

}  // namespace
