#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace game {

// A text label that writes its own text: at start, then every UpdateRate seconds of game time (the first of
// them StartRate seconds after start), or every frame when UpdateRate is below 0. An UpdateRate of exactly 0
// writes at start only.
class LabelBase : public engine::Component {
public:
    engine::Ref<engine::TextLabel> _label;
    std::string _preText;  // written before the text

    virtual float UpdateRate() const { return -1.0f; }
    virtual float StartRate() const { return 0.0f; }
    virtual std::string GetText() = 0;

    void Start() override;
    void Update() override;

    // The label's text becomes _preText followed by GetText(). Built in a kept buffer and copied only when it
    // differs, so that a label redrawn every frame allocates nothing while its text fits the buffers it has.
    void Redraw();

protected:
    LabelBase() = default;

private:
    std::string _composed;
    float _nextRedrawTime = 0.0f;  // game time; read only while UpdateRate is above 0
};

}  // namespace game
