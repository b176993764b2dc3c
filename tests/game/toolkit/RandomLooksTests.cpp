// The random looks, each acting once when the scene starts, in scenes loaded from JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "support/LoadedScene.h"

namespace {

using engine::Vector3;

class RandomLooksTest : public support::LoadedSceneTest {
protected:
    // One object at (1, 2, 3) with a scale of 2, carrying `components`; started and then left alone.
    engine::SceneObject& Started(const std::string& components, uint32_t seed) {
        // Seeded before the load, so that calls with the same seed and the same kind of component
        // get the same draw.
        engine::Random::InitState(seed);
        // The last world goes away here, and with it the object that the last call returned.
        // Callers have to copy what they need before they call Started again.
        world.reset();
        Load("Looks", R"({"objects": [{"name": "Prop", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
            "components": [)" + components + "]}]}");
        Step();
        return Object("Prop");
    }
};

TEST_F(RandomLooksTest, TheScaleIsDrawnFromTheRangeOnTopOfTheOwnScaleOnlyWhenRelative) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Copied by value, because the second Started call below destroys the object it came from.
        const Vector3 plain = Started(R"({"type": "RandomScaleApplier", "fields": {"_scaleRange": [0.5, 1.5]}})", seed)
                                  .GetTransform().LocalScale();
        EXPECT_GE(plain.x, 0.5f);
        EXPECT_LE(plain.x, 1.5f);
        // Exact equality: one number is drawn for all three axes, so the prop keeps its
        // proportions.
        EXPECT_EQ(plain.y, plain.x);
        EXPECT_EQ(plain.z, plain.x);
        const Vector3 relative = Started(R"({"type": "RandomScaleApplier",
            "fields": {"_scaleRange": [0.5, 1.5], "_isRelative": true}})", seed).GetTransform().LocalScale();
        // Both runs use one seed, so a draw of 0.8 gives 0.8 in the plain case and 2 * 0.8 = 1.6
        // in the relative one.
        EXPECT_FLOAT_EQ(relative.x, 2.0f * plain.x);  // the same draw, on the scale of 2
    }
}

TEST_F(RandomLooksTest, TheShiftStaysInsideTheAmplitudeOnTheChosenAxesOnly) {
    float widest = 0.0f;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Vector3 p = Started(R"({"type": "RandomSwiftApplier",
            "fields": {"_amplitude": 2, "_axes": [1, 0, 0.5]}})", seed).GetTransform().Position();
        // Offsets are measured from the start at (1, 2, 3). The amplitude of 2 is scaled per axis,
        // so x may move by 2, y by nothing and z by 2 * 0.5 = 1.
        EXPECT_LE(std::fabs(p.x - 1.0f), 2.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_LE(std::fabs(p.z - 3.0f), 1.0f);
        // The bounds above would also hold for a component that did nothing, so the widest shift
        // over all seeds is kept and checked at the end.
        widest = std::max(widest, std::fabs(p.x - 1.0f));
    }
    EXPECT_GT(widest, 1.0f);  // it does move
}

TEST_F(RandomLooksTest, TheTurnStaysInsideTheAmplitudeAboutTheChosenAxesOnly) {
    float widest = 0.0f;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Vector3 e = Started(R"({"type": "RandomRotationApplier",
            "fields": {"_amplitude": 30, "_axes": [0, 1, 0]}})", seed).GetTransform().EulerAngles();
        // Euler angles may come back as 330 instead of -30; DeltaAngle brings them into the range
        // around zero, so the size of the turn can be compared.
        const float yaw = engine::Mathf::DeltaAngle(0.0f, e.y);
        EXPECT_LE(std::fabs(yaw), 30.0f + 1e-3f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.x), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.z), 0.0f, 1e-3f);
        widest = std::max(widest, std::fabs(yaw));
    }
    EXPECT_GT(widest, 15.0f);
}

TEST_F(RandomLooksTest, TheMeshTakesOneOfTheLooks) {
    bool sawRed = false, sawBlue = false;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        const auto& mesh = Started(R"({"type": "MeshRenderer"}, {"type": "RandomMaterialApplier", "fields": {
            "_materials": [{"color": "#FF0000"}, {"color": "#0000FF", "emissive": 0.5}]}})", seed)
                               .GetComponent<engine::MeshRenderer>();
        // Colour and glow are checked together, so a mesh that took the colour of one look and the
        // glow of the other fails. The red look names no emissive value and is expected to give 0.
        const bool red = mesh->color == engine::Color{1, 0, 0, 1} && mesh->emissive == 0.0f;
        const bool blue = mesh->color == engine::Color{0, 0, 1, 1} && mesh->emissive == 0.5f;
        EXPECT_TRUE(red || blue);
        sawRed |= red;
        sawBlue |= blue;
    }
    // Over 30 seeds both looks must turn up, or a component that took the first one each time
    // would pass.
    EXPECT_TRUE(sawRed && sawBlue);
}

TEST_F(RandomLooksTest, NothingToChooseFromIsReportedAtStart) {
    struct Case {
        const char* components;
        const char* error;
    };
    // The first prop has no children and the second names no materials, so each component has an
    // empty set to draw from.
    for (const Case c : {Case{R"({"type": "RandomChildrenSwitcher"})",
                              "You trying to get random element from null or empty list!"},
                         Case{R"({"type": "MeshRenderer"}, {"type": "RandomMaterialApplier"})",
                              "You trying to get random element from null or empty array!"}}) {
        // A new sink for each case, made before the scene starts, so it holds the errors of this
        // case alone.
        engine::CapturingSink log;
        Started(c.components, 1);
        // An assertion, since the next line reads the first error. That one searches for the text
        // instead of comparing it, as the log adds the component and object around the message.
        ASSERT_EQ(log.Errors().size(), 1u) << c.components;
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(RandomLooksTest, ThePushAndSpinStayOnTheChosenAxes) {
    float fastest = 0.0f;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Gravity is off so that the y speed can be compared with exactly zero, and without
        // angular drag the spin is not slowed before it is read.
        auto& body = *Started(R"({"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"mass": 2,
            "useGravity": false, "angularDrag": 0}}, {"type": "RandomForcesApplier", "fields": {"_forceRange": 4,
            "_forceAxes": [1, 0, 0], "_torqueRange": 6, "_torqueAxes": [0, 1, 0]}})", seed)
                          .GetComponent<engine::Rigidbody>();
        // One frame more than Started has run, so that physics has stepped with the push before
        // the speeds are read.
        Step();
        const Vector3 v = body.Velocity(), w = body.AngularVelocity();
        EXPECT_LE(std::fabs(v.x), 2.0f + 1e-4f);  // 4 N s at most on 2 kg
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(w.x, 0.0f);
        EXPECT_EQ(w.z, 0.0f);
        // The spin about y has no upper bound in this test; it just counts, together with the
        // push, as proof that something happened.
        fastest = std::max({fastest, std::fabs(v.x), std::fabs(w.y)});
    }
    EXPECT_GT(fastest, 0.5f);
}

TEST_F(RandomLooksTest, TheExplosionPushesEveryBodyAwayFromTheOriginEachTimeItIsEnabled) {
    engine::Random::InitState(3);
    const std::string body = R"("components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
        {"type": "Rigidbody", "fields": {"useGravity": false}}])";
    // The crate is at the origin and its reach is drawn between 5 and 6. Left and Right are inside
    // it on opposite sides, and Far at 20 is outside any draw. Off is inside at 1, so being
    // switched off is what must spare it.
    Load("Burst", R"({"objects": [{"name": "Crate", "components": [{"type": "ExplosionForceApplier", "fields": {
        "_force": [200, 300], "_radius": [5, 6]}}], "children": [
            {"name": "Left", "transform": {"position": [-1, 0, 0]}, )" + body + R"(},
            {"name": "Right", "transform": {"position": [2, 0, 0]}, )" + body + R"(},
            {"name": "Far", "transform": {"position": [0, 0, 20]}, )" + body + R"(},
            {"name": "Off", "active": false, "transform": {"position": [1, 0, 0]}, )" + body + "}]}]}");
    Step(3);
    // The signs matter: Left has to go towards negative x and Right towards positive x, both away
    // from the crate.
    EXPECT_LT(On<engine::Rigidbody>("Crate/Left").Velocity().x, -0.5f);
    EXPECT_GT(On<engine::Rigidbody>("Crate/Right").Velocity().x, 0.5f);
    EXPECT_EQ(On<engine::Rigidbody>("Crate/Far").Velocity(), Vector3::zero());  // out of reach
    EXPECT_EQ(Object("Crate/Off").GetComponent<engine::Rigidbody>()->Velocity(), Vector3::zero());  // switched off

    // Kept because the second push comes on top of the speed the body already has, so the final
    // check needs this one to compare with.
    const float once = On<engine::Rigidbody>("Crate/Right").Velocity().x;
    engine::SceneObject& crate = Object("Crate");
    crate.SetActive(false);
    crate.SetActive(true);
    Step(2);
    EXPECT_GT(On<engine::Rigidbody>("Crate/Right").Velocity().x, once + 0.5f);
}

}  // namespace
