#include "engine/content/JsonReader.h"

#include <utility>
#include <vector>

namespace engine::content {

namespace {

// Builds the value the way nlohmann's own parser does, but knows where in it the parse stands: it refuses to
// open a container beyond the depth limit, and it names the place of a number out of range.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    ValueBuilder(const std::string& file, ErrorSink& errors) : _file(file), _errors(errors) {}

    Json& Result() { return _root; }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& key) override {
        _keys.back() = key;
        _member = &(*_open.back())[key];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& token, const Json::exception& e) override {
        // 406 is a number that overflows a double: its message has no position, so say where it is.
        if (e.id == 406) _errors.Add(_file, Pointer(), "the number " + token + " is out of range");
        else _errors.Add(_file, "", std::string("malformed JSON: ") + e.what());
        return false;
    }

private:
    // Where the next value goes: the root, the end of the open array, or the member just named.
    Json& Place() {
        if (_open.empty()) return _root;
        Json& parent = *_open.back();
        return parent.is_array() ? parent.emplace_back() : *_member;
    }
    template <typename V>
    bool Put(V&& value) {
        Place() = Json(std::forward<V>(value));
        return true;
    }
    bool Open(Json container) {
        if (_open.size() >= kMaxJsonDepth) {
            _errors.Add(_file, Pointer(),
                        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
            return false;
        }
        Json& placed = Place();
        placed = std::move(container);
        _open.push_back(&placed);
        _keys.emplace_back();
        return true;
    }
    bool Close() {
        _open.pop_back();
        _keys.pop_back();
        return true;
    }
    // The pointer of the value about to be read.
    std::string Pointer() const {
        std::string out;
        for (std::size_t i = 0; i < _open.size(); ++i) {
            const Json& container = *_open[i];
            if (!container.is_array()) {
                out += "/" + _keys[i];
                continue;
            }
            // The innermost array has not taken the value yet; an outer one holds the open container last.
            const std::size_t size = container.size();
            out += "/" + std::to_string(i + 1 == _open.size() ? size : size - 1);
        }
        return out;
    }

    const std::string& _file;
    ErrorSink& _errors;
    Json _root;
    // The containers being filled, outermost first; an object's slot in _keys is the member being read.
    std::vector<Json*> _open;
    std::vector<std::string> _keys;
    Json* _member = nullptr;
};

}  // namespace

std::optional<Json> ParseJson(const std::string& text, const std::string& file, ErrorSink& errors) {
    const std::size_t before = errors.Count();
    ValueBuilder builder(file, errors);
    try {
        if (Json::sax_parse(text, &builder)) return std::move(builder.Result());
    } catch (const Json::exception& e) {
        errors.Add(file, "", std::string("malformed JSON: ") + e.what());
    }
    if (errors.Count() == before) errors.Add(file, "", "malformed JSON");
    return std::nullopt;
}

}  // namespace engine::content
