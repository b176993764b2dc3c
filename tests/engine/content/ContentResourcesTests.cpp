// Settings resources through Resources::Load: from content/resources, by name, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// The base fixture has already pointed the content library at an empty private folder, so each
// test writes its files before its first load.
class ContentResources : public ContentTest {};

TEST_F(ContentResources, SettingsAssetLoadsByItsTypeNameOnceAndIsShared) {
    Write("resources/ProbeSettings.json", R"({"type": "ProbeSettings", "fields": {"volume": 0.25, "greeting": "hi"}})");
    // The counter is static and shared by the whole test run. Reset here, it counts just the
    // objects this test makes.
    ProbeSettings::constructed = 0;
    ProbeSettings* settings = Resources::Load<ProbeSettings>("ProbeSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetName(), "ProbeSettings");
    // 0.25 differs from the constructor's default of 0.5, so the value must come from the file. It
    // is exact in binary, so plain equality holds.
    EXPECT_EQ(settings->volume, 0.25f);
    EXPECT_EQ(settings->greeting, "hi");

    // Loaded once: a changed file is not read again, and the same object comes back.
    Write("resources/ProbeSettings.json", R"({"type": "ProbeSettings", "fields": {"volume": 0.75}})");
    EXPECT_EQ(Resources::Load<ProbeSettings>("ProbeSettings"), settings);
    EXPECT_EQ(settings->volume, 0.25f);
    ErrorSink errors;
    // Asking the library directly gives the same object as Resources, so the two routes do not
    // each keep a copy.
    EXPECT_EQ(ContentLibrary::Get().FindAsset("ProbeSettings", errors), settings);
    // One construction covers both loads and the lookup. Equal pointers alone would not show a
    // second object that was built and then dropped.
    EXPECT_EQ(ProbeSettings::constructed, 1);
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});

    // A fresh root forgets it.
    UseContent(dir.Path());
    ProbeSettings* again = Resources::Load<ProbeSettings>("ProbeSettings");
    ASSERT_NE(again, nullptr);
    // The value is what shows the reload, as 0.75 stands only in the rewritten file.
    EXPECT_EQ(again->volume, 0.75f);
}

TEST_F(ContentResources, ResourceAndAssetOfTheSameNameIsAnError) {
    // The two files hold different types, so the clash rests on the name alone, across both
    // folders.
    Write("resources/Twin.json", R"({"type": "ProbeSettings"})");
    Write("assets/Twin.json", R"({"type": "ProbePreset"})");
    EXPECT_EQ(Resources::LoadAsset("Twin"), nullptr);
    // The error is placed at the file in assets and points to the one in resources. Both paths
    // take the test's own folder through Root.
    const std::string clash = Root(
        "{root}/assets/Twin.json: the name \"Twin\" is also used by {root}/resources/Twin.json; asset names are "
        "unique");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{clash});

    ErrorSink errors;
    // A second ask fails in the same way and reports to the caller's sink.
    EXPECT_EQ(ContentLibrary::Get().FindAsset("Twin", errors), nullptr);
    EXPECT_EQ(Lines(errors), std::vector<std::string>{clash});
}

TEST_F(ContentResources, BrokenResourceYieldsNothingAndLogsEveryError) {
    // Two values of the wrong kind and one unknown field: loading goes on past the first error,
    // and the vector comparison below also fixes their order.
    Write("resources/ProbeSettings.json",
          R"({"type": "ProbeSettings", "fields": {"volume": "loud", "greeting": 3, "pitch": 1}})");
    EXPECT_EQ(Resources::Load<ProbeSettings>("ProbeSettings"), nullptr);
    const std::vector<std::string> expected{
        Root("{root}/resources/ProbeSettings.json: /fields/volume: expected a number, got \"loud\""),
        Root("{root}/resources/ProbeSettings.json: /fields/greeting: expected a text, got 3"),
        Root("{root}/resources/ProbeSettings.json: /fields/pitch: unknown field \"pitch\" of ProbeSettings"),
    };
    EXPECT_EQ(log.Errors(), expected);
    // The object whose fields failed must not be left findable under its name.
    EXPECT_EQ(Resources::Find("ProbeSettings"), nullptr);

    // Not cached as broken: once mended, the next ask loads it.
    Write("resources/ProbeSettings.json", R"({"type": "ProbeSettings", "fields": {"volume": 1}})");
    ProbeSettings* mended = Resources::Load<ProbeSettings>("ProbeSettings");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->volume, 1.0f);
    // The list is unchanged, so the mended load, which gives a whole number to a float field,
    // logged nothing more.
    EXPECT_EQ(log.Errors(), expected);
}

TEST_F(ContentResources, UnknownNameAndWrongTypeYieldNothingSilently) {
    Write("resources/ProbeSettings.json", R"({"type": "ProbeSettings"})");
    EXPECT_EQ(Resources::Load<ProbeSettings>("Nothing"), nullptr);
    // The file is good but holds another type, so the typed load gives null. The next line shows
    // that this does not spoil the name for the right type.
    EXPECT_EQ(Resources::Load<ProbePreset>("ProbeSettings"), nullptr);
    EXPECT_NE(Resources::Load<ProbeSettings>("ProbeSettings"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace contenttest
