// The window's frame-rate cap across launches of the shipped game on one save folder.
#include <gtest/gtest.h>

#include <optional>

#include "render/window/ShippedWindow.h"

namespace {

TEST(StoredFrameRateCapTest, ALaunchWithoutFpsKeepsTheCapChosenBefore) {
    struct Launch {
        std::optional<int> fps;
        std::optional<int> cap;
    };
    // Order matters: the third launch gives no fps and expects the second's 30; the fifth expects
    // 60, the newer choice.
    const Launch launches[] = {{std::nullopt, std::nullopt}, {30, 30}, {std::nullopt, 30}, {60, 60}, {std::nullopt, 60}};
    // Outlives the loop, as its destructor deletes the folder the launches share.
    rendertest::TempFolder saves;
    int n = 0;
    for (const Launch& launch : launches) {
        SCOPED_TRACE("launch " + std::to_string(++n));
        app::Options options;
        options.fps = launch.fps;
        // Destroyed at the end of each pass, so one session quits before the next starts.
        rendertest::ShippedWindow game(saves.Path(), options);
        game.Step();
        EXPECT_EQ(game.Session().FrameRateCap(), launch.cap);
    }
}

}  // namespace
