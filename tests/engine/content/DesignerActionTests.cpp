// Designer actions read from a scene file: calls of registered methods on objects named by path, checked when the
// content loads and run in order when invoked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentTestSupport.h"
#include "engine/content/DesignerAction.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"
#include "engine/content/SceneDump.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"

using namespace engine;
using namespace engine::content;

namespace contenttest {
namespace {

// Its methods leave their effect in public fields for the tests to read. Between them they cover
// no argument, one number, and a text with a whole number.
class ActionLamp : public Component {
public:
    int lit = 0;
    float brightness = 0.0f;
    std::string said;
    void Light() { ++lit; }
    void Dim(float to) { brightness = to; }
    void Say(const std::string& text, int times) {
        // Starting from empty makes the result depend on this call alone, so invoking twice does
        // not double the text. With zero or fewer times it stays empty.
        said.clear();
        for (int i = 0; i < times; ++i) said += text;
    }
};

class ActionSwitch : public Component {
public:
    DesignerAction onPress;
};

// The error for an unknown method lists the methods in this order with their argument kinds, so
// adding or reordering one changes the message expected below.
RANKFIRE_COMPONENT(ActionLamp) {
    t.Method("Light", &ActionLamp::Light).Method("Dim", &ActionLamp::Dim).Method("Say", &ActionLamp::Say);
}
RANKFIRE_COMPONENT(ActionSwitch) { t.Field("onPress", &ActionSwitch::onPress); }

class DesignerActionTest : public ContentTest {
protected:
    // The build list names the one level that Load writes afresh on each call.
    void SetUp() override { Write("scenes/build.json", R"({"scenes": ["Level"]})"); }

    // Loads a switch whose action is `calls`, beside a lamp with a bulb; the load's errors, one a line.
    std::vector<std::string> Load(const std::string& calls) {
        // The text of `calls` is spliced in unquoted, so it must be a complete JSON array, such as
        // [] for no calls.
        Write("scenes/Level.json", R"({"objects": [
            {"name": "Switch", "components": [{"type": "ActionSwitch", "fields": {"onPress": )" + calls + R"(}}]},
            {"name": "Lamp", "components": [{"type": "ActionLamp"}], "children": [{"name": "Bulb"}]}]})");
        ErrorSink errors;
        // The result is not checked here; callers judge the load by the returned lines, which are
        // empty when no error was reported.
        SceneManager::LoadSceneNow("Level", errors);
        return Lines(errors);
    }
    // Call this only after a load that succeeded: a failed one leaves no Switch, and the lookup
    // would give null.
    const DesignerAction& Action() { return world->FindObject("Switch")->GetComponent<ActionSwitch>()->onPress; }
    ActionLamp& Lamp() { return *world->FindObject("Lamp")->GetComponent<ActionLamp>(); }
};

TEST_F(DesignerActionTest, TheCallsRunInOrderWithTheirArgumentsEachTimeTheActionIsInvoked) {
    // The first three calls name a component. The last names none and so acts on the object
    // itself, reached by its path from the root.
    ASSERT_EQ(Load(R"([
        {"object": "Lamp", "component": "ActionLamp", "method": "Light"},
        {"object": "Lamp", "component": "ActionLamp", "method": "Dim", "args": [0.5]},
        {"object": "Lamp", "component": "ActionLamp", "method": "Say", "args": ["on", 3]},
        {"object": "Lamp/Bulb", "method": "SetActive", "args": [false]}])"),
              std::vector<std::string>{});
    ASSERT_EQ(Action().Count(), 4u);
    // Held from before the call, so the later check needs no lookup of an object that is by then
    // inactive.
    SceneObject& bulb = *world->FindObject("Bulb");
    ASSERT_TRUE(bulb.ActiveSelf());

    Action().Invoke();
    EXPECT_EQ(Lamp().lit, 1);
    EXPECT_FLOAT_EQ(Lamp().brightness, 0.5f);
    // Both arguments arrived in order: "on" three times.
    EXPECT_EQ(Lamp().said, "ononon");
    EXPECT_FALSE(bulb.ActiveSelf());
    Action().Invoke();
    EXPECT_EQ(Lamp().lit, 2) << "each invocation runs the calls again";
}

TEST_F(DesignerActionTest, AWrongTargetMethodOrArgumentIsNamedWithItsPlace) {
    struct Case {
        const char* call;
        const char* error;
    };
    // Each case gives just the telling part of the message. Between them they cover a missing
    // object, component and method, an argument of the wrong kind, a wrong argument count and an
    // unknown key.
    for (const Case& c : {
             Case{R"({"object": "Lamp/Wick", "method": "SetActive", "args": [true]})", "no object \"Lamp/Wick\""},
             Case{R"({"object": "Lamp", "component": "ActionSwitch", "method": "Light"})",
                  "the object \"Lamp\" has no ActionSwitch"},
             Case{R"({"object": "Lamp", "component": "ActionLamp", "method": "Blink"})",
                  "ActionLamp has no method \"Blink\" for designers (it offers Light(), Dim(float), Say(text, int))"},
             Case{R"({"object": "Lamp", "component": "ActionLamp", "method": "Dim", "args": ["bright"]})",
                  "onPress/1/args/0: expected a number, got \"bright\""},
             Case{R"({"object": "Lamp", "component": "ActionLamp", "method": "Dim", "args": []})",
                  "expected 1 argument (float), got []"},
             Case{R"({"object": "Lamp", "method": "SetActive", "args": [true], "delay": 2})", "expected {\"object\""},
         }) {
        SCOPED_TRACE(c.call);
        // A good call comes first, so the faulty one sits at index 1. That is the 1 in
        // "onPress/1/args/0", and it shows that the place is counted and not fixed.
        const std::vector<std::string> errors = Load(std::string("[{\"object\": \"Lamp\", \"component\": "
                                                                 "\"ActionLamp\", \"method\": \"Light\"}, ") +
                                                     c.call + "]");
        // One error in all means the good call is not blamed. The check must be fatal, because the
        // next lines read the first element.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Level.json"), std::string::npos) << "names the file: " << errors[0];
        // The cases share one world, so this holds only because no earlier case loaded its level
        // either.
        EXPECT_EQ(world->FindObject("Switch"), nullptr) << "a level with a broken action does not load";
    }
}

TEST_F(DesignerActionTest, ACopyCallsTheCopiedTargetsAndTheDumpWritesTheCallsBack) {
    // Inside a template the path starts at the template's own root, so it can be resolved before
    // any copy exists.
    Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "ActionSwitch", "fields": {"onPress": [
        {"object": "Box/Lamp", "component": "ActionLamp", "method": "Light"}]}}],
        "children": [{"name": "Lamp", "components": [{"type": "ActionLamp"}]}]})");
    // An empty action is valid. This level has a Lamp of its own, so the copies' lamps are reached
    // below through their parents and not by name.
    ASSERT_EQ(Load("[]"), std::vector<std::string>{});
    ErrorSink errors;
    const Template* box = ContentLibrary::Get().FindTemplate("Box", errors);
    ASSERT_NE(box, nullptr) << errors.ToString();
    SceneObject& first = Instantiate(*box);
    SceneObject& second = Instantiate(*box);
    // Only the second copy's action runs. A target still pointing at the prototype or at the first
    // copy would leave this lamp at 0.
    second.GetComponent<ActionSwitch>()->onPress.Invoke();
    EXPECT_EQ(second.GetChild(0).GetComponent<ActionLamp>()->lit, 1);
    EXPECT_EQ(first.GetChild(0).GetComponent<ActionLamp>()->lit, 0) << "each copy lights its own lamp";

    // The dump has to turn the copy's live target back into the path from its root. A call without
    // arguments is written without an "args" key.
    const std::string dump = DumpObjects({&second}).dump();
    EXPECT_NE(dump.find(R"({"object":"Box/Lamp","component":"ActionLamp","method":"Light"})"), std::string::npos)
        << dump;
}

}  // namespace
}  // namespace contenttest
