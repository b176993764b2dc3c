#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/hud/Dot.h"
#include "game/hud/TrackableRef.h"

namespace game {

// A row of dots showing an integer value: the first `value` dots filled. Kinds say which value.
class DotView : public engine::Component {
public:
    // The dots among its children, in order, taken when enabled.
    std::vector<Dot*> _dots;

    void OnEnable() override;
    void OnDisable() override { _changed.Reset(); }

    // A count beyond the dots fills them all.
    void Redraw(int count);

    virtual TrackableRef<int> Trackable() = 0;

protected:
    DotView() = default;

private:
    engine::Subscription _changed;
};

}  // namespace game
