#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::content {

template <typename T, typename Enable>
struct Codec;

// What a designer set up to happen (on a tap, a key, the player's entry, a start): calls of methods that
// components and scene objects register for designers, each on an object named by path. Written in content as
//   [{"object": "HUD/Win Window", "method": "SetActive", "args": [true]},
//    {"object": "Gate", "component": "TweenAnimation", "method": "Play", "args": []}]
// The targets, methods and arguments are checked when the content loads; invoking reads and allocates nothing.
class DesignerAction {
public:
    // Runs the calls in order; a call whose target is gone is passed over.
    void Invoke() const;
    bool Empty() const { return _calls.empty(); }
    std::size_t Count() const { return _calls.size(); }

private:
    friend struct Codec<DesignerAction, void>;
    struct Call {
        Ref<Object> target;  // a component, or a scene object when no component is named
        std::function<void(Object&)> invoke;
        Json written;  // the call as content gives it but its target, for dumps
    };
    std::vector<Call> _calls;
};

template <>
struct Codec<DesignerAction, void> {
    static void Read(const Json& j, DesignerAction& out, ReadContext& ctx);
    static Json Write(const DesignerAction& v, const DumpContext& ctx);
    static void Copy(const DesignerAction& from, DesignerAction& to, const CloneContext& ctx);
};

}  // namespace engine::content
