#include "engine/core/Format.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::detail {

namespace {
// "%g" writes a whole number with more digits than its precision as "1.5e+03"; a player reads "1500".
// Very large and very small magnitudes keep the exponent.
std::string WithoutExponent(const char* text) {
    const char* e = std::strchr(text, 'e');
    if (e == nullptr) return text;
    const int exponent = std::atoi(e + 1);
    std::string out;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char* c = text; c != e; ++c) {
        if (*c == '.') {
            afterPoint = true;
            continue;
        }
        out += *c;
        if (afterPoint) ++fractionDigits;
    }
    if (exponent < fractionDigits || exponent >= 15) return text;
    return out + std::string(static_cast<std::size_t>(exponent - fractionDigits), '0');
}
}  // namespace

std::string ToText(int v) { return std::to_string(v); }
std::string ToText(long v) { return std::to_string(v); }
std::string ToText(long long v) { return std::to_string(v); }
std::string ToText(unsigned v) { return std::to_string(v); }
std::string ToText(unsigned long v) { return std::to_string(v); }
std::string ToText(unsigned long long v) { return std::to_string(v); }
std::string ToText(double v) {
    // Shortest form that reads back the same, without trailing zeros ("1.5", not "1.500000").
    char buffer[32];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return WithoutExponent(buffer);
}
std::string ToText(float v) {
    char buffer[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    return WithoutExponent(buffer);
}

std::string FormatIndexed(std::string_view pattern, const std::string* args, std::size_t count) {
    // Room for the whole text up front, and no more: a short one (a shown value) then stays inline, unallocated.
    std::size_t longest = pattern.size();
    for (std::size_t i = 0; i < count; ++i) longest += args[i].size();
    std::string out;
    out.reserve(longest);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
                    index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
                }
                if (digits && index < count) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine::detail
