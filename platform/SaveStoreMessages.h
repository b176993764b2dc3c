#pragma once
#include <string>

namespace platform {

// The log lines every save store writes, so the in-memory double and the file read the same to a test.
inline std::string TypeMismatchMessage(const std::string& key) {
    return "save store: the value under \"" + key + "\" has another type; the default is used";
}

}  // namespace platform
