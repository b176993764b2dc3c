/*
 * Forwards typed saves and loads to the save store held by platform::Services, with overloads
 * picking the store's method from the value's type. The store is looked up on each call, so no
 * state is kept here.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/SaveStore.h"
#include "platform/Services.h"

namespace game {

// Typed access to the installed save store for the value types the game persists.
struct SaveStoreSugar {
    // A float argument would convert to int32_t and lose its fraction, 2.7f being saved as 2, so
    // round before saving.
    static void Save(const std::string& key, int32_t value) { platform::Services::Saves().SaveInt(key, value); }
    static void Save(const std::string& key, const std::string& value) {
        platform::Services::Saves().SaveString(key, value);
    }
    static void Save(const std::string& key, const platform::BoolMap& value) {
        platform::Services::Saves().SaveBoolMap(key, value);
    }

    // The default also decides the type read: a literal 0 selects this overload.
    static int32_t Load(const std::string& key, int32_t defaultValue) {
        return platform::Services::Saves().LoadInt(key, defaultValue);
    }
    static std::string Load(const std::string& key, const std::string& defaultValue) {
        return platform::Services::Saves().LoadString(key, defaultValue);
    }
    static platform::BoolMap Load(const std::string& key, const platform::BoolMap& defaultValue) {
        return platform::Services::Saves().LoadBoolMap(key, defaultValue);
    }

    static bool HasKey(const std::string& key) { return platform::Services::Saves().HasKey(key); }
    static void Delete(const std::string& key) { platform::Services::Saves().DeleteKey(key); }
};

}  // namespace game
