#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/SceneBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine::content {

namespace fs = std::filesystem;

ContentLibrary& ContentLibrary::Get() {
    static ContentLibrary library;
    return library;
}

void ContentLibrary::SetRoot(std::string root) {
    _root = std::move(root);
    _templates.clear();
    Resources::Clear();
    Resources::SetLoader([this](std::string_view name) -> std::unique_ptr<Asset> {
        ErrorSink errors;
        std::unique_ptr<Asset> asset = LoadAssetFile(std::string(name), errors);
        for (const ContentError& e : errors.Errors()) Log::Error(e.ToString());
        return asset;
    });
}

std::optional<Json> ContentLibrary::ReadJsonFile(const std::string& path, ErrorSink& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(path, "", "cannot read the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        // nlohmann's message carries the line and column.
        errors.Add(path, "", std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

std::vector<std::string> ContentLibrary::BuildList(ErrorSink& errors) const {
    std::vector<std::string> scenes;
    const std::string path = BuildListPath();
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return scenes;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        errors.Add(path, "", "expected {\"scenes\": [scene names]}");
        return scenes;
    }
    const Json& list = (*j)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) {
            errors.Add(path, at, "expected a scene name, got " + Describe(list[i]));
            continue;
        }
        const std::string name = list[i].get<std::string>();
        if (std::find(scenes.begin(), scenes.end(), name) != scenes.end()) {
            errors.Add(path, at, "the scene \"" + name + "\" is listed twice");
            continue;
        }
        scenes.push_back(name);
    }
    if (scenes.empty() && errors.Empty()) errors.Add(path, "/scenes", "the build lists no scene");
    return scenes;
}

std::vector<std::string> ContentLibrary::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_root + "/" + folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<Asset> ContentLibrary::LoadAssetFile(const std::string& name, ErrorSink& errors) {
    // Any error of the file, unknown keys included, means the asset does not load.
    const std::size_t before = errors.Count();
    const std::string inResources = _root + "/resources/" + name + ".json";
    const std::string inAssets = _root + "/assets/" + name + ".json";
    const bool r = fs::exists(inResources), a = fs::exists(inAssets);
    if (r && a) {
        errors.Add(inAssets, "", "the name \"" + name + "\" is also used by " + inResources + "; asset names are unique");
        return nullptr;
    }
    if (!r && !a) return nullptr;
    const std::string path = r ? inResources : inAssets;
    if (_loading.contains(name)) {
        errors.Add(path, "", "the asset \"" + name + "\" refers back to itself");
        return nullptr;
    }
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return nullptr;
    if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
        errors.Add(path, "", "expected {\"type\": name, \"fields\": {...}}");
        return nullptr;
    }
    for (const auto& [key, value] : j->items())
        if (key != "type" && key != "fields") errors.Add(path, "/" + key, "unknown key \"" + key + "\" of an asset");
    const std::string typeName = (*j)["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (info == nullptr || info->kind != TypeKind::Asset || !info->createAsset) {
        errors.Add(path, "/type", info == nullptr ? "unknown asset type \"" + typeName + "\""
                                                  : "\"" + typeName + "\" is not an asset type");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = info->createAsset();
    asset->SetName(name);
    if (j->contains("fields")) {
        _loading.insert(name);
        ReadContext ctx(path, errors, nullptr);
        ReadContext::Scope s(ctx, "fields");
        ReadFields((*j)["fields"], info->self(asset.get()), *info, ctx);
        _loading.erase(name);
    }
    if (errors.Count() != before) return nullptr;
    return asset;
}

Asset* ContentLibrary::FindAsset(const std::string& name, ErrorSink& errors) {
    // Resources caches what loaded; a failed load is tried again (and reported again) on the next ask.
    Asset* cached = Resources::Find(name);
    if (cached != nullptr) return cached;
    std::unique_ptr<Asset> loaded = LoadAssetFile(name, errors);
    return loaded ? &Resources::Add(std::move(loaded)) : nullptr;
}

Template* ContentLibrary::FindTemplate(const std::string& name, ErrorSink& errors) {
    auto it = _templates.find(name);
    if (it != _templates.end() && it->second->Prototype() != nullptr) return it->second.get();
    const std::string path = TemplatePath(name);
    if (!fs::exists(path)) return nullptr;
    if (_loading.contains("template:" + name)) {
        errors.Add(path, "", "the template \"" + name + "\" contains itself");
        return nullptr;
    }
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return nullptr;

    World& world = World::Current();
    const std::size_t before = errors.Count();
    _loading.insert("template:" + name);
    SceneBuilder builder(path, errors);
    SceneObject* root = nullptr;
    {
        World::LifecycleBatch batch(world);
        root = builder.BuildObject(*j, "", world.PrototypeScene(), nullptr, "");
        if (root != nullptr) {
            builder.ReadFields();
            // The prototype never runs: held inactive, its copies take the written flag.
        }
        if (errors.Count() != before) builder.DestroyAll();
        else if (root) {
            auto t = std::make_unique<Template>();
            t->SetName(name);
            t->rootActive = root->ActiveSelf();
            root->SetActive(false);
            t->prototype = Ref<SceneObject>(root);
            _templates[name] = std::move(t);
        }
    }
    _loading.erase("template:" + name);
    if (errors.Count() != before || root == nullptr) return nullptr;
    return _templates[name].get();
}

Asset* ResolveAsset(const std::string& name, ReadContext& ctx) {
    ErrorSink errors;
    Asset* asset = ContentLibrary::Get().FindAsset(name, errors);
    if (asset == nullptr) ctx.Error(errors.Empty() ? "no asset \"" + name + "\"" : "the asset \"" + name + "\" does not load");
    ctx.Errors().Append(errors);
    return asset;
}

Template* ResolveTemplate(const std::string& name, ReadContext& ctx) {
    // A template naming itself through a field (a spawner of its own kind) is being built right now: that is
    // no error, and the reference finds it by name when first used.
    if (ContentLibrary::Get().IsLoadingTemplate(name)) return nullptr;
    ErrorSink errors;
    Template* t = ContentLibrary::Get().FindTemplate(name, errors);
    if (t == nullptr)
        ctx.Error(errors.Empty() ? "no template \"" + name + "\"" : "the template \"" + name + "\" does not load");
    ctx.Errors().Append(errors);
    return t;
}

Template* TemplateRef::Get() const {
    if (Template* live = ref.Get(); live && live->Prototype()) return live;
    if (name.empty()) return nullptr;
    ErrorSink errors;
    Template* t = ContentLibrary::Get().FindTemplate(name, errors);
    for (const ContentError& e : errors.Errors()) Log::Error(e.ToString());
    return t;
}

SceneObject& TemplateRef::RequirePrototype(std::string_view role) const {
    const Template* t = Get();
    SceneObject* prototype = t ? t->Prototype() : nullptr;
    if (prototype == nullptr) throw Failure("the " + std::string(role) + " template \"" + name + "\" is missing");
    return *prototype;
}

}  // namespace engine::content
