#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// Names of C++ types as the game shows them: the full name keeps namespaces ("game::WinState"),
// the short name is the last part ("WinState").
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
