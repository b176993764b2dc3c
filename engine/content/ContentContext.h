#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

using Json = nlohmann::ordered_json;

// The objects of one file by path ("Root/Child/Grandchild"); a path that names several objects is ambiguous.
class ObjectIndex {
public:
    void Add(const std::string& path, SceneObject& object) { _byPath[path].emplace_back(&object); }
    // Indexes a whole subtree under `path` (template instances and clones).
    void AddTree(const std::string& path, SceneObject& root);
    const std::vector<Ref<SceneObject>>* Find(const std::string& path) const {
        auto it = _byPath.find(path);
        return it == _byPath.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::vector<Ref<SceneObject>>> _byPath;
};

// What a field read needs: where it is (for errors) and how references resolve.
class ReadContext {
public:
    ReadContext(std::string file, ErrorSink& errors, const ObjectIndex* objects)
        : _file(std::move(file)), _errors(errors), _objects(objects) {}

    void Error(const std::string& message) { _errors.Add(_file, _pointer, message); }
    ErrorSink& Errors() { return _errors; }
    const std::string& File() const { return _file; }
    const std::string& Pointer() const { return _pointer; }
    // nullptr when the file can hold no object references (assets).
    const ObjectIndex* Objects() const { return _objects; }

    // Enters a member or index of the value being read; leaves it when the scope ends.
    class Scope {
    public:
        Scope(ReadContext& ctx, const std::string& token) : _ctx(ctx), _length(ctx._pointer.size()) {
            ctx._pointer += "/" + token;
        }
        Scope(ReadContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { _ctx._pointer.resize(_length); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
        std::size_t _length;
    };

private:
    std::string _file;
    std::string _pointer;
    ErrorSink& _errors;
    const ObjectIndex* _objects;
};

// Where each dumped object stands, so references can be written as paths.
struct DumpContext {
    std::unordered_map<const Object*, std::string> paths;
};

// Source object -> its copy, for remapping references inside a cloned tree.
struct CloneContext {
    std::unordered_map<const Object*, Object*> copies;
};

// A short rendering of a JSON value for messages.
std::string Describe(const Json& value);

}  // namespace engine::content
