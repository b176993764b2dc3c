#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace engine::content {

// One thing wrong with a content file: where (file and JSON pointer) and what was expected.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;

    // "content/scenes/Level_2.json: /objects/3/components/1/fields/health: expected an integer, got \"ten\""
    std::string ToString() const { return file + ": " + (pointer.empty() ? "" : pointer + ": ") + message; }
    bool operator==(const ContentError&) const = default;
};

// Collects every error of a load, so that a designer sees all of them at once.
class ErrorSink {
public:
    void Add(std::string file, std::string pointer, std::string message) {
        _errors.push_back({std::move(file), std::move(pointer), std::move(message)});
    }
    void Append(const ErrorSink& other) { _errors.insert(_errors.end(), other._errors.begin(), other._errors.end()); }
    // Only the errors of `other` that this sink does not hold yet: for what is given again (a template that
    // failed before, an asset referred to twice), so that a designer reads each error once.
    void AppendNew(const ErrorSink& other) {
        for (const ContentError& e : other._errors)
            if (std::find(_errors.begin(), _errors.end(), e) == _errors.end()) _errors.push_back(e);
    }
    bool Empty() const { return _errors.empty(); }
    std::size_t Count() const { return _errors.size(); }
    const std::vector<ContentError>& Errors() const { return _errors; }
    // Every error, one per line.
    std::string ToString() const {
        std::string out;
        for (const ContentError& e : _errors) out += e.ToString() + "\n";
        return out;
    }

private:
    std::vector<ContentError> _errors;
};

}  // namespace engine::content
