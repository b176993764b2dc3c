// The levels' HUD as it ships, on a phone with a notch: what the player reads and touches stays inside the safe
// area, while the dims and the fade still cover the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/economy/ClaimRewardOnClick.h"
#include "game/hud/Tutorial.h"
#include "game/levels/LevelsTestSupport.h"
#include "game/levels/SceneLoadFailedWindow.h"
#include "game/levels/SceneTransitionAnimations.h"
#include "game/rules/GameFinishWindowsSwitcher.h"
#include "game/rules/GameSessionTimer.h"
#include "game/ui/SettingsWindow.h"

namespace levelstest {
namespace {

using engine::Rect;

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1e-3f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") to (" + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + ")";
}

class ShippedHudLayoutTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        UseShippedScenes();
    }

    // Every laid-out UI element of the screen, shown or not, by its path; the labels and bars over units follow
    // them, wherever they stand.
    std::map<std::string, Rect> Layout() {
        std::map<std::string, Rect> rects;
        for (const auto* rect : world->FindObjectsOfType<engine::RectTransform>(true))
            if (!OverTheWorld(rect->GetSceneObject())) rects[PathOf(rect->GetSceneObject())] = rect->ScreenRect();
        return rects;
    }
    static bool OverTheWorld(const engine::SceneObject& object) {
        for (const engine::SceneObject* o = &object; o != nullptr; o = o->GetParent())
            if (engine::Canvas::IsRootCanvas(*o)) return o->GetComponent<engine::Canvas>()->IsWorldSpace();
        return false;
    }
    static std::string PathOf(const engine::SceneObject& object) {
        const engine::SceneObject* parent = object.GetParent();
        return parent != nullptr ? PathOf(*parent) + "/" + object.GetName() : object.GetName();
    }
    // The objects meant to cover the screen behind a window or a scene change.
    std::vector<std::string> Backgrounds() {
        const auto& windows = Find<game::GameFinishWindowsSwitcher>();
        return {PathOf(*windows._winWindow), PathOf(*windows._loseWindow),
                PathOf(*Find<game::SceneTransitionAnimations>()._fadeOut),
                PathOf(*world->FindObjectOfType<game::SceneLoadFailedWindow>(true)->window),
                PathOf(world->FindObjectOfType<game::SettingsWindow>(true)->GetSceneObject()),
                PathOf(*world->FindObjectOfType<game::ClaimRewardOnClick>(true)->_skinsForm),
                PathOf(world->FindObjectOfType<game::Tutorial>(true)->GetSceneObject())};
    }
};

TEST_F(ShippedHudLayoutTest, WithATopNotchTheHudStaysBelowItAndTheBackgroundsStillCoverTheScreen) {
    for (const char* scene : {"Level_1", "Level_2", "Level_3"}) {
        SCOPED_TRACE(scene);
        Launch(scene);
        const std::map<std::string, Rect> plain = Layout();
        // The countdown waits under its label, switched off until the level runs.
        const auto* countdown = world->FindObjectOfType<game::GameSessionTimer>(true);
        ASSERT_NE(countdown, nullptr);
        const std::string timer = PathOf(countdown->valueContainer->GetSceneObject());
        ASSERT_EQ(plain.count(timer), 1u);
        EXPECT_EQ(plain.at(timer), (Rect{{170, 870}, {370, 930}})) << "centred 60 px below the top of the screen";

        const Rect safe{{0, 0}, {540, 900}};  // the top 60 px under the notch
        engine::Screen::SetSafeArea(safe);
        const std::vector<std::string> backgrounds = Backgrounds();
        for (const auto& [path, rect] : Layout()) {
            SCOPED_TRACE(path + ": " + Describe(rect));
            if (std::find(backgrounds.begin(), backgrounds.end(), path) != backgrounds.end())
                EXPECT_EQ(rect, engine::Screen::FullRect()) << "a background keeps the whole screen";
            else
                EXPECT_TRUE(Inside(rect, safe)) << "lies inside the safe area";
        }
        EXPECT_EQ(Layout().at(timer), (Rect{{170, 810}, {370, 870}})) << "60 px below the notch";

        engine::Screen::ResetSafeArea();
        EXPECT_EQ(Layout(), plain) << "without a notch nothing moved";
    }
}

}  // namespace
}  // namespace levelstest
