/*
 * Reads two actions from JSON, one hiding and one showing the same window, then invokes them in
 * turn while an AllocationScope counts heap use. The reading is done before the scope opens, so
 * what the parser allocates is not counted.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentContext.h"
#include "engine/content/DesignerAction.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace engine::content;

namespace {

TEST(DesignerActionAllocation, InvokingAnActionAllocatesNothing) {
    World world;
    SceneObject& window = SceneObject::Create("Window");
    ObjectIndex objects;
    objects.Add("Window", window);
    ErrorSink errors;
    ReadContext ctx("test", errors, &objects);
    DesignerAction hide, show;
    Codec<DesignerAction>::Read(Json::parse(R"([{"object": "Window", "method": "SetActive", "args": [false]}])"), hide,
                                ctx);
    Codec<DesignerAction>::Read(Json::parse(R"([{"object": "Window", "method": "SetActive", "args": [true]}])"), show,
                                ctx);
    // An action that failed to read could leave the loop below with nothing to call, and a count
    // of zero would then prove nothing.
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    ASSERT_EQ(hide.Count(), 1u);

    support::AllocationScope scope;
    for (int i = 0; i < 500; ++i) {
        hide.Invoke();
        show.Invoke();
    }
    EXPECT_EQ(scope.Count(), 0u);
    // Each pass ends with show, so the window is left active.
    EXPECT_TRUE(window.ActiveSelf());
}

}  // namespace
