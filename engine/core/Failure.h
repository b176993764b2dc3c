#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The general failure of a programming or configuration error; its message is fixed by the code that raises it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// Raised when a reference to an absent or destroyed object is used, or a required lookup finds nothing.
class NullReferenceError : public Failure {
public:
    explicit NullReferenceError(const std::string& message) : Failure(message) {}
};

// Raised when an argument is outside what the operation accepts; carries the argument's name.
class ArgumentOutOfRange : public Failure {
public:
    ArgumentOutOfRange(std::string paramName, const std::string& message)
        : Failure(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace engine
