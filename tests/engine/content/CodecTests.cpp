// Every kind of field read from a scene file, and what the registry makes of the registered types.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Resources.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// Writes small scene, asset and template files to a content folder, loads them through
// SceneManager and compares the resulting components with the JSON, field by field. The fixture's
// tests share the presets, the template and the build list from SetUp, and each one supplies the
// scene itself through Load. The later tests leave the files aside: they ask the process-wide
// TypeRegistry about registered types, add one type while the program runs, and check how Describe
// shortens a JSON value for a message. A scene must be in the build list before it can load by
// name, so SetUp lists "Level" before a test asks for it.
class CodecRead : public ContentTest {
protected:
    // The scene refers to Strong alone and Strong refers to Weak, so Weak can arrive only if the
    // loader follows references from asset to asset.
    void SetUp() override {
        Write("scenes/build.json", R"({"scenes": ["Level"]})");
        Write("assets/Strong.json", R"({"type": "ProbePreset", "fields": {"power": 9, "next": {"asset": "Weak"}}})");
        Write("assets/Weak.json", R"({"type": "ProbePreset", "fields": {"power": 1}})");
        Write("templates/Shell.json",
              R"({"name": "Shell", "components": [{"type": "ProbeUnit", "fields": {"speed": 40}}]})");
    }

    // The text goes between the brackets of "objects", so a caller may pass several objects
    // separated by commas. The first root is returned; a test fetches the others from the active
    // scene by index.
    SceneObject& Load(const std::string& objects) {
        Write("scenes/Level.json", "{\"objects\": [" + objects + "]}");
        ErrorSink errors;
        // The checks here are EXPECT because an ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(SceneManager::LoadSceneNow("Level", errors));
        EXPECT_EQ(Lines(errors), std::vector<std::string>{});
        // With no root there is nothing to return a reference to. GoogleTest reports the exception
        // as a failure of the test.
        if (world->ActiveScene().RootCount() == 0) throw std::runtime_error("the scene did not load");
        return world->ActiveScene().GetRoot(0);
    }
};

// Hero refers to its own grandchild and to Sidekick, and both are written after the fields that
// name them. References therefore have to be resolved once all objects of the file exist.
TEST_F(CodecRead, EveryKindOfFieldLandsInTheComponent) {
    SceneObject& hero = Load(R"(
        {"name": "Hero", "components": [
            {"type": "ProbeUnit", "fields": {
                "tag": "lead", "health": -7, "rank": 255, "speed": 2.5, "title": "Captain", "offset": [0.5, -1, 4],
                "tint": "#FF800040", "stance": "Guard", "scores": [3, 1, 2],
                "target": {"object": "Hero/Gun/Barrel"}, "buddy": {"object": "Sidekick"}, "anchor": {"object": "Hero/Gun"},
                "preset": {"asset": "Strong"}, "spawn": {"template": "Shell"},
                "loadout": {"ammo": 30, "label": "rifle", "holster": {"object": "Hero/Gun"}}}},
            {"type": "ProbeMarker", "enabled": false, "fields": {"weight": 4, "owner": {"object": "Sidekick"}}}],
         "children": [{"name": "Gun", "children": [{"name": "Barrel"}]}]},
        {"name": "Sidekick", "components": [{"type": "ProbeUnit", "fields": {"tint": [0.25, 0.5, 1], "target": null}}]})");
    // Roots keep the order of the file, so Hero is 0 and Sidekick is 1.
    SceneObject& sidekick = world->ActiveScene().GetRoot(1);
    SceneObject& gun = hero.GetChild(0);

    const ProbeUnit& u = *hero.GetComponent<ProbeUnit>();
    EXPECT_EQ(u.tag, "lead");
    EXPECT_EQ(u.health, -7);
    // 255 is the largest value the field takes; -1 is refused in the error tests with the range 0
    // to 255.
    EXPECT_EQ(u.rank, 255);
    EXPECT_EQ(u.speed, 2.5f);
    EXPECT_EQ(u.title, "Captain");
    EXPECT_EQ(u.offset, Vector3(0.5f, -1.0f, 4.0f));
    // The digits are read in pairs as red, green, blue and alpha: FF is 255/255, 80 is 128/255, 00
    // is 0 and 40 is 64/255.
    EXPECT_EQ(u.tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f}));
    EXPECT_EQ(u.stance, Stance::Guard);
    EXPECT_EQ(u.scores, (std::vector<int>{3, 1, 2}));
    // A path starts with the name of a root and goes down by child names. The same {"object":
    // path} form serves the next two fields as well, where the field's type decides that a
    // ProbeUnit or the Transform of the named object is taken.
    EXPECT_EQ(u.target.Get(), &gun.GetChild(0));
    EXPECT_EQ(u.buddy.Get(), sidekick.GetComponent<ProbeUnit>());
    EXPECT_EQ(u.anchor.Get(), &gun.GetTransform());
    EXPECT_EQ(u.loadout.ammo, 30);
    EXPECT_EQ(u.loadout.label, "rifle");
    // References inside a nested struct are resolved like those directly on the component.
    EXPECT_EQ(u.loadout.holster.Get(), &gun);

    // Assets load with what they refer to, once, into Resources.
    ASSERT_TRUE(u.preset);
    // Compares addresses, so a second copy of the asset with equal values would fail here.
    EXPECT_EQ(u.preset.Get(), Resources::Find("Strong"));
    EXPECT_EQ(u.preset->power, 9);
    ASSERT_TRUE(u.preset->next);
    EXPECT_EQ(u.preset->next.Get(), Resources::Find("Weak"));
    EXPECT_EQ(u.preset->next->power, 1);

    // The template must be there before the lines below follow its pointer.
    ASSERT_NE(u.spawn.Get(), nullptr);
    EXPECT_EQ(u.spawn.name, "Shell");
    ASSERT_NE(u.spawn.Get()->Prototype(), nullptr);
    // The 40 comes from Shell.json, so the prototype's components have had their fields read too.
    EXPECT_EQ(u.spawn.Get()->Prototype()->GetComponent<ProbeUnit>()->speed, 40.0f);

    const ProbeMarker& m = *hero.GetComponent<ProbeMarker>();
    // "enabled" stands beside "fields" in the component's JSON, not among the fields.
    EXPECT_FALSE(m.IsEnabled());
    EXPECT_EQ(m.weight, 4);
    EXPECT_EQ(m.owner.Get(), sidekick.GetComponent<ProbeUnit>());

    const ProbeUnit& s = *sidekick.GetComponent<ProbeUnit>();
    // A colour may also be an array of numbers; with three of them alpha becomes 1.
    EXPECT_EQ(s.tint, (Color{0.25f, 0.5f, 1.0f, 1.0f}));
    // An explicit null is a valid value that leaves the reference empty; Load has already checked
    // that it raised no error.
    EXPECT_FALSE(s.target);
    EXPECT_EQ(s.health, 0);  // not written: the class's own default
}

// A null entry keeps its place in the list, so the entry after it stays at index 2 instead of
// moving up to 1.
TEST_F(CodecRead, ListsMayLeaveEntriesOutAndCopiesKeepTheGaps) {
    SceneObject& hero = Load(R"(
        {"name": "Hero", "components": [{"type": "ProbeUnit", "fields": {
            "spares": [{"ammo": 3}, null, {"ammo": 5, "holster": {"object": "Hero/Gun"}}]}}],
         "children": [{"name": "Gun"}]})");
    const auto& spares = hero.GetComponent<ProbeUnit>()->spares;
    // Stops the test before a shorter list is indexed out of range.
    ASSERT_EQ(spares.size(), 3u);
    ASSERT_TRUE(spares[0].has_value());
    EXPECT_EQ(spares[0]->ammo, 3);
    EXPECT_FALSE(spares[1].has_value());
    EXPECT_EQ(spares[2]->holster.Get(), &hero.GetChild(0));

    // Hero is copied with its child, so the holster of the copy has a Gun of its own to point to.
    const auto& copied = Instantiate(hero).GetComponent<ProbeUnit>()->spares;
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_FALSE(copied[1].has_value());
    EXPECT_NE(copied[2]->holster.Get(), &hero.GetChild(0)) << "the copy's reference points into the copy";
    EXPECT_EQ(copied[2]->ammo, 5);
}

// The component here has no "fields" key at all, which is allowed and leaves its fields at their
// defaults.
TEST_F(CodecRead, ObjectKeysAndTheTransformAreRead) {
    SceneObject& o = Load(R"({"name": "Box", "active": false, "layer": 31,
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [{"type": "ProbeUnit"}]})");
    EXPECT_EQ(o.GetName(), "Box");
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(o.GetLayer(), 31);
    const Transform& t = o.GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The file gives the rotation as three Euler angles while the transform holds a quaternion, so
    // the expected value is built from the same angles.
    EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(t.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    // Inactive in the file: nothing of it runs.
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
}

// The optional "component" key picks a component of the named object by type name. The first scene
// uses it correctly; the second overwrites the same file with one misuse for each way it can fail.
TEST_F(CodecRead, ComponentReferenceMayNameTheComponentType) {
    SceneObject& a = Load(R"({"name": "A", "components": [
            {"type": "ProbeMarker", "fields": {"owner": {"object": "B", "component": "ProbeUnit"}}},
            {"type": "ProbeUnit", "fields": {"anchor": {"object": "B", "component": "Transform"}}}]},
        {"name": "B", "components": [{"type": "ProbeUnit"}]})");
    SceneObject& b = world->ActiveScene().GetRoot(1);
    EXPECT_EQ(a.GetComponent<ProbeMarker>()->owner.Get(), b.GetComponent<ProbeUnit>());
    // Transform can be named although B's component list does not mention it.
    EXPECT_EQ(a.GetComponent<ProbeUnit>()->anchor.Get(), &b.GetTransform());

    // A named component must be there and be of the field's type.
    Write("scenes/Level.json", R"({"objects": [{"name": "A", "components": [
        {"type": "ProbeMarker", "fields": {"owner": {"object": "A", "component": "ProbeMarker"}}},
        {"type": "ProbeUnit", "fields": {"buddy": {"object": "A", "component": "Gadget"},
                                         "target": {"object": "A", "component": "ProbeUnit"}}}]}]})");
    // A fresh sink, so the list below holds the errors of the second load alone.
    ErrorSink errors;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Level", errors));
    // Three different refusals: the component exists but has the wrong type for the field, the
    // object has no such component, and a field that refers to an object accepts no "component"
    // key.
    EXPECT_EQ(Lines(errors),
              (std::vector<std::string>{
                  Root("{root}/scenes/Level.json: /objects/0/components/0/fields/owner: the component ProbeMarker of "
                       "\"A\" is not a ProbeUnit"),
                  Root("{root}/scenes/Level.json: /objects/0/components/1/fields/buddy: the object \"A\" has no "
                       "Gadget"),
                  Root("{root}/scenes/Level.json: /objects/0/components/1/fields/target: expected {\"object\": "
                       "\"path/to/object\"} or null, got {\"object\":\"A\",\"component\":\"ProbeUnit\"}"),
              }));
}

TEST(RegistryTypes, KnowTheirKindFactoryAndInheritedFieldsFirst) {
    TypeRegistry& registry = TypeRegistry::Get();
    const TypeInfo* unit = registry.Find("ProbeUnit");
    ASSERT_NE(unit, nullptr);
    // Lookup by name and lookup by C++ type lead to the same TypeInfo, not to two equal ones.
    EXPECT_EQ(registry.Find(std::type_index(typeid(ProbeUnit))), unit);
    EXPECT_EQ(unit->kind, TypeKind::Component);
    ASSERT_TRUE(unit->createComponent);
    // The created component belongs to no scene object and is destroyed at the end of this
    // statement.
    EXPECT_NE(dynamic_cast<ProbeUnit*>(unit->createComponent().get()), nullptr);
    ASSERT_FALSE(unit->fields.empty());
    // The order of the list is part of the check; front() also needs the list to be non-empty,
    // hence the ASSERT above.
    EXPECT_EQ(unit->fields.front().name, "tag");
    EXPECT_NE(unit->FindField("loadout"), nullptr);
    // A name that is not registered as a field gives nullptr.
    EXPECT_EQ(unit->FindField("awakePosition"), nullptr);

    const TypeInfo* base = registry.Find("ProbeBase");
    ASSERT_NE(base, nullptr);
    // An abstract type is registered and can be found, but its factory is empty, so nothing can
    // create one from a file.
    EXPECT_EQ(base->kind, TypeKind::Abstract);
    EXPECT_FALSE(base->createComponent);

    const TypeInfo* preset = registry.Find("ProbePreset");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->kind, TypeKind::Asset);
    EXPECT_TRUE(preset->createAsset);
    EXPECT_EQ(registry.Find("Unlisted"), nullptr);
    EXPECT_EQ(registry.Find(std::type_index(typeid(Unlisted))), nullptr);
}

class LateUnit : public Component {
public:
    int late = 0;
};
// The string is the key used in files and by FindField; the member pointer says where the value
// goes.
void LateFields(TypeBuilder<LateUnit>& t) { t.Field("late", &LateUnit::late); }

// The call to Get in the condition comes before AddComponent, so the type is added to a registry
// that is already in use.
TEST(RegistryTypes, TypeAddedAfterTheRegistryAssembledIsKnownAtOnce) {
    // Assembled by now; guarded so that a repeated run does not register the type twice.
    if (TypeRegistry::Get().Find("LateUnit") == nullptr) TypeRegistry::AddComponent<LateUnit>("LateUnit", &LateFields);
    const TypeInfo* late = TypeRegistry::Get().Find("LateUnit");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late->FindField("late"), nullptr);
}

TEST(DescribeValue, ShowsTheFirstCharactersOfAnyValueAndCutsNoCharacterInTwo) {
    Json deep = Json::array();
    Json* inner = &deep;
    // Each array receives a single element, so it does not grow again and the pointer to the
    // element inside it stays valid. At 100000 levels, a printer that recursed through the whole
    // value could exhaust the stack.
    for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(Json::array());
    // The text is limited to 40 bytes: 37 brackets plus the three dots.
    EXPECT_EQ(Describe(deep), std::string(37, '[') + "...");
    EXPECT_EQ(Describe(Json{{"a", 1}, {"b", {true, nullptr}}}), R"({"a":1,"b":[true,null]})");
    // "é" takes two bytes, the second where the text is cut.
    EXPECT_EQ(Describe(Json(std::string(35, 'a') + "\u00e9\u00e9")), "\"" + std::string(35, 'a') + "...");
}

}  // namespace
}  // namespace contenttest
