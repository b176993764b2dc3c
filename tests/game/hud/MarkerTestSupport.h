#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/TarnCacheInstallMachine.h"
#include "game/hud/MarkerRoot.h"
#include "game/hud/MarkerViewModel.h"
#include "game/hud/UnitMarker.h"
#include "game/hud/UpdateUnitMarkers.h"
#include "game/pools/TarnPool.h"
#include "game/units/UnitTestSupport.h"
#include "game/weapons/CombatTestSupport.h"

namespace gametest {

// A level's marker set-up on a 1000 x 500 screen: the HUD canvas with its marker root, the driver, the player at
// the origin and a camera at the origin looking down world z.
class MarkerWorldTest : public UnitWorldTest {
protected:
    static constexpr int ScreenWidth = 1000;
    static constexpr int ScreenHeight = 500;

    void SetUp() override {
        UnitWorldTest::SetUp();
        game::TarnPool::Reset();
        MakeInput().SetScreenSize(ScreenWidth, ScreenHeight);

        engine::SceneObject& hud = engine::SceneObject::Create("HUD");
        hud.AddComponent<engine::Canvas>();
        auto& hudRect = hud.AddComponent<engine::RectTransform>();
        hud.AddComponent<game::MarkerRoot>().Parent = &hudRect;

        engine::SceneObject& driver = Inactive("Markers");
        driver.AddComponent<game::UpdateUnitMarkers>();
        driver.AddComponent<game::TarnCacheInstallMachine>();
        driver.SetActive(true);

        camera = &engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
        player = BuildUnit<game::PlayerUnit>("player", 100);
        player.root->SetActive(true);
        markerTemplate.emplace(MarkerPrototype());
    }
    void TearDown() override {
        game::TarnPool::Reset();
        UnitWorldTest::TearDown();
    }

    // The view the way content builds one: an arrow and a mark under a rect.
    static engine::SceneObject& MarkerPrototype() {
        engine::SceneObject& root = engine::SceneObject::Create("Marker View");
        auto& view = root.AddComponent<game::MarkerViewModel>();
        view.rectTransform = &root.AddComponent<engine::RectTransform>();
        view.offscreenView = &engine::SceneObject::Create("Arrow", &root);
        view.onscreenView = &engine::SceneObject::Create("Mark", &root);
        view.offscreenView->SetActive(false);  // as offscreen = false says
        return root;
    }

    // An enemy at `position` with its marker on a child, installed this frame; its view comes a frame later.
    game::UnitMarker& AddMarkedEnemy(const std::string& name, engine::Vector3 position) {
        UnitParts enemy = BuildUnit<game::EnemyUnit>(name, 100);
        enemy.root->GetTransform().SetPosition(position);
        engine::SceneObject& holder = engine::SceneObject::Create(name + " marker", enemy.root);
        auto& marker = holder.AddComponent<game::UnitMarker>();
        marker.markerPrefab = markerTemplate->ref;
        marker.target = enemy.unit;
        marker.unitDeath = enemy.death;
        holder.AddComponent<game::TarnCacheInstallMachine>();
        enemy.root->SetActive(true);
        enemies.push_back(enemy);
        return marker;
    }

    // A world point that the camera projects onto `screenPoint`, `depth` metres away.
    engine::Vector3 PointProjectedAt(engine::Vector2 screenPoint, float depth = 20.0f) const {
        const engine::Ray ray = camera->ScreenPointToRay(screenPoint, {ScreenWidth, ScreenHeight});
        const float along = depth / engine::Vector3::Dot(ray.direction, camera->GetTransform().Forward());
        return ray.origin + ray.direction * along;
    }

    static bool Shown(const game::UnitMarker& marker) {
        const game::MarkerViewModel* view = marker.ViewModel();
        return view != nullptr && (view->offscreenView->ActiveSelf() || view->onscreenView->ActiveSelf());
    }

    engine::Camera* camera = nullptr;
    UnitParts player;
    std::vector<UnitParts> enemies;
    std::optional<CodeTemplate> markerTemplate;
};

}  // namespace gametest
