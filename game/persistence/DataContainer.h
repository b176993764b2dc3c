#pragma once
#include <string>
#include <utility>

#include "game/persistence/SaveStoreSugar.h"
#include "game/persistence/TrackableValue.h"

namespace game {

// A TrackableValue bound to a key of the save store. It keeps its own copy of the stored value; the base's
// value starts at the default and follows writes only, so Changed compares a write against the last write
// (or the default), not against what was loaded.
template <typename T>
class DataContainer : public TrackableValue<T> {
public:
    DataContainer(std::string key, T defaultValue, bool autoLoad, bool autoSave)
        : TrackableValue<T>(defaultValue),
          _value(defaultValue),
          _key(std::move(key)),
          _defaultValue(std::move(defaultValue)),
          _autoLoad(autoLoad),
          _autoSave(autoSave) {}

    T Value() override {
        if (_autoLoad || !_wasLoadedSinceInit) Load();
        return _value;
    }

    void SetValue(T value) override {
        TrackableValue<T>::SetValue(value);
        _value = std::move(value);
        // What was just written is the current value: a later first read must not discard it for the store's.
        _wasLoadedSinceInit = true;
        if (_autoSave) SaveStoreSugar::Save(_key, _value);
    }

    void Load() {
        _value = SaveStoreSugar::Load(_key, _defaultValue);
        _wasLoadedSinceInit = true;
    }

    void Save() {
        // Never loaded nor written, the own copy is only the default: saving it would wipe what is stored.
        if (!_wasLoadedSinceInit) Load();
        SaveStoreSugar::Save(_key, _value);
    }

    void Clear() { SaveStoreSugar::Delete(_key); }

    const std::string& Key() const { return _key; }
    const T& DefaultValue() const { return _defaultValue; }

private:
    T _value;
    std::string _key;
    T _defaultValue;
    bool _wasLoadedSinceInit = false;
    bool _autoLoad;
    bool _autoSave;
};

}  // namespace game
