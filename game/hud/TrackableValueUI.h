#pragma once
#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/hud/PunchMode.h"
#include "game/hud/TrackableRef.h"
#include "game/persistence/QMath.h"
#include "game/presentation/TweenSugar.h"

namespace game {

// A text label that shows a TrackableValue and redraws on every change, either at once or counting up to the
// new value, and punches its icon or text. Kinds say which value through FindTrackable, found again on every
// enable so that a label enabled in a new scene follows that scene's value.
template <typename T>
class TrackableValueUI : public engine::Component {
public:
    engine::Ref<engine::TextLabel> _label;
    engine::Ref<engine::Transform> _icon;  // may be absent
    PunchMode _punchMode = PunchMode::Icon;
    float _numericAnimationDuration = -1.0f;  // seconds of the count-up; 0 or less shows each value at once
    float _numericAnimationDelay = 0.0f;      // seconds before a count-up starts; below 0 counts as 0

    // The first changes after enabling are the label catching up with its value, not news worth a punch.
    bool CanPunch() const {
        return engine::Time::time() - _timeSinceStart > kQuietSeconds && _punchMode != PunchMode::None;
    }

    void OnEnable() override {
        if (_icon) _iconOriginalLocalScale = _icon->LocalScale();
        if (_label) _labelOriginalLocalScale = _label->GetTransform().LocalScale();
        _timeSinceStart = engine::Time::time();
        _trackable = FindTrackable();
        TrackableValue<T>* trackable = _trackable.Get();
        if (trackable == nullptr)
            throw engine::NullReferenceError(engine::ShortTypeName(typeid(*this)) + " on \"" + GetName() +
                                             "\" found no value to show.");
        _changed.Bind(*_trackable.holder, trackable->Changed, this, [this](T value) { Redraw(value); });
        Redraw(trackable->Value());
    }

    void OnDisable() override { _changed.Reset(); }

    void Redraw(T newValue) {
        if (_numericAnimationDuration > 0.0f) {
            PlayNumericAnimation(newValue);
            return;
        }
        _label->SetText(ValueToText(newValue));
        if (CanPunch()) PlayPunch();
    }

    // Counts from the end of the previous count-up (0 the first time), not from what is shown; a count-up
    // still running goes on beside the new one.
    void PlayNumericAnimation(T newValue) {
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, int>) {
            const float from = _lastDesired;
            _lastDesired = static_cast<float>(newValue);
            engine::DOValue(from, _lastDesired, _numericAnimationDuration,
                            [this](float current) { _label->SetText(FloatToText(current)); })
                .SetDelay(std::max(0.0f, _numericAnimationDelay))
                .SetTarget(*this)
                .OnComplete([this] { PlayPunch(); });
        } else {
            throw engine::Failure("If you want numeric animation, label also should be float or int!");
        }
    }

    void PlayPunch() {
        _punchTween.Kill();
        switch (_punchMode) {
            case PunchMode::Icon:
                // The icon may be absent: then there is nothing to punch.
                if (_icon) _punchTween = PunchFromRecordedScale(*_icon, _iconOriginalLocalScale);
                break;
            case PunchMode::Label:
                _punchTween = PunchFromRecordedScale(_label->GetTransform(), _labelOriginalLocalScale);
                break;
            case PunchMode::Both:
                if (_icon) _icon->SetLocalScale(_iconOriginalLocalScale);
                _punchTween = PunchFromRecordedScale(_label->GetTransform(), _labelOriginalLocalScale);
                break;
            case PunchMode::None:
                break;
        }
    }

    virtual TrackableRef<T> FindTrackable() = 0;
    virtual std::string ValueToText(T value) { return engine::Format("{0}", value); }
    // The count-up's steps: the nearest whole number, halves to the even one.
    virtual std::string FloatToText(float value) { return std::to_string(QMath::Round(value)); }

protected:
    TrackableValueUI() = default;

private:
    static constexpr float kQuietSeconds = 0.1f;

    // From the size recorded when enabled, so that a punch cut short by the next one leaves no growth behind.
    static engine::Tween PunchFromRecordedScale(engine::Transform& target, engine::Vector3 recorded) {
        target.SetLocalScale(recorded);
        return TweenSugar::PunchUI(target);
    }

    engine::Vector3 _iconOriginalLocalScale = engine::Vector3::one();
    engine::Vector3 _labelOriginalLocalScale = engine::Vector3::one();
    float _timeSinceStart = 0.0f;
    float _lastDesired = 0.0f;
    engine::Tween _punchTween;
    TrackableRef<T> _trackable;
    engine::Subscription _changed;
};

extern template class TrackableValueUI<float>;

}  // namespace game
