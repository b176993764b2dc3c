#pragma once
#include <string>
#include <string_view>

namespace engine {

namespace detail {
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s; }
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(unsigned long long v);
std::string ToText(float v);
std::string ToText(double v);
inline std::string ToText(bool v) { return v ? "True" : "False"; }
std::string FormatIndexed(std::string_view pattern, const std::string* args, std::size_t count);
}  // namespace detail

// Fills "{0}", "{1}", ... placeholders, the form the game's fixed messages are written in.
// An index without an argument is left as written.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {std::string(), detail::ToText(args)...};
    return detail::FormatIndexed(pattern, texts + 1, sizeof...(Args));
}

}  // namespace engine
