/*
 * Loads one scene in JSON and in binary form through SceneReader, then checks what the TriggerMng
 * singleton holds and what dispatching an event sets off. Test conditions and actions, made by
 * class name through the object factory, write each call to one shared log, so order is checked by
 * comparing lists of strings. The fixture clears that log and provides both scene files before
 * each test. When a script engine is set, it receives the triggers as text and the manager builds
 * none.
 */
#include "Trigger/TriggerMng.h"

#include "FakeScriptEngine.h"
#include "SceneFixtures.h"
#include "ScopedFileUtils.h"
#include "TextureDrawTest.h"

#include "Reader/SceneReader.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Trigger/TriggerBase.h"
#include "Trigger/TriggerObj.h"
#include "cocoa/VLArray.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

// Filled in call order by LogCondition and LogAction. It is global because createInstance takes no
// arguments, so a log can't be handed to the objects.
std::vector<std::string> calls;

// The first data item of a condition or action: its "key" names it in the
// log, its "value" (a number) is the condition's answer.
struct FirstItem {
    std::string key;
    int value = 0;

    // Needs at least one data item with a string "key". A "value" that is missing or no integer
    // counts as 0: that covers "text" of x, the absent value of y and 2.5 of z.
    void read(const rapidjson::Value& json)
    {
        const rapidjson::Value& item = json["dataitems"][0];
        key = item["key"].GetString();
        value = item.HasMember("value") && item["value"].IsInt() ? item["value"].GetInt() : 0;
    }
    // `dataitems` is the node at position 1 of the condition or action node.
    void read(StudioLoader* loader, const stExpStudioNode* dataitems)
    {
        // The binary form is read by position, not by name: child 0 of the item is the key and
        // child 1 the value, so the order of the two matters here.
        const scenefiles::Children item = scenefiles::childrenOf(loader, dataitems).of(0);
        key = item.valueAt(0);
        value = scenefiles::intOf(item.valueAt(1), 0);
    }
};

class LogCondition : public BaseTriggerCondition {
public:
    static VLObject* createInstance() { return new LogCondition(); }
    bool detect() override
    {
        // Logged before the answer is given, so the log also shows conditions that were asked and
        // said no.
        calls.push_back("detect " + item.key);
        // Any value but 0 holds: "b" with 2 is true, "a" with 0 is false.
        return item.value != 0;
    }
    void serialize(const rapidjson::Value& json) override { item.read(json); }
    void serialize(StudioLoader* loader, const stExpStudioNode* node) override { item.read(loader, node); }
    void removeAll() override { calls.push_back("removeAll " + item.key); }
    FirstItem item;
};

class LogAction : public BaseTriggerAction {
public:
    static VLObject* createInstance() { return new LogAction(); }
    void done() override { calls.push_back("done " + item.key); }
    void serialize(const rapidjson::Value& json) override { item.read(json); }
    void serialize(StudioLoader* loader, const stExpStudioNode* node) override { item.read(loader, node); }
    void removeAll() override { calls.push_back("removeAll " + item.key); }
    FirstItem item;
};

// Set up during static initialisation, so both names are known before a test loads a scene. The
// strings must equal the "classname" values in kScene, or the entries are skipped like
// NoSuchCondition.
ObjectFactory::TInfo conditionType("LogCondition", &LogCondition::createInstance);
ObjectFactory::TInfo actionType("LogAction", &LogAction::createInstance);

// Trigger 1: events 5 (twice) and -3; conditions "a" (false), an
// unknown class, a component class, "b" (true) and "c"; actions "x", "y".
// Trigger 2: no events, one action "z" with a fractional value.
const char* const kScene = R"({"classname": "VLNode", "objecttag": 1, "Triggers": [
  {"id": 1,
   "events": [{"id": 5}, {"id": -3}, {"id": 5}],
   "conditions": [
     {"classname": "LogCondition", "dataitems": [{"key": "a", "value": 0}]},
     {"classname": "NoSuchCondition", "dataitems": [{"key": "n", "value": 1}]},
     {"classname": "VLComController", "dataitems": [{"key": "m", "value": 1}]},
     {"classname": "LogCondition", "dataitems": [{"key": "b", "value": 2}]},
     {"classname": "LogCondition", "dataitems": [{"key": "c", "value": 1}]}],
   "actions": [
     {"classname": "LogAction", "dataitems": [{"key": "x", "value": "text"}]},
     {"classname": "LogAction", "dataitems": [{"key": "y"}]}]},
  {"id": 2, "actions": [{"classname": "LogAction", "dataitems": [{"key": "z", "value": 2.5}]}]}]})";

// Receives the triggers as JSON text.
class ConfigEngine : public test::FakeScriptEngine {
public:
    bool parseConfig(ConfigType type, const std::string& text) override
    {
        // Keeps type and text in one string, for example "1 [...]", so a single comparison checks
        // both.
        configs.push_back(std::to_string(type) + " " + text);
        return true;
    }
    std::vector<std::string> configs;
};

class TriggerMngTest : public test::TextureDrawTest {
protected:
    void SetUp() override
    {
        TextureDrawTest::SetUp();
        calls.clear();
        files.resource("scene/t.json", kScene);
        // Made from the same text as the JSON file, so both loads can be held to the same
        // expectations.
        files.resource("scene/t.csb", test::SceneBinaryLayout::write(kScene));
    }
    void TearDown() override
    {
        // A test may have set an engine; left in place, it would take the triggers of later tests
        // and their manager would stay empty.
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
        SceneReader::purge();
        TextureDrawTest::TearDown();
    }

    static TriggerMng* triggers() { return TriggerMng::getInstance(); }

    test::ScopedFileUtils files;
};

}  // namespace

TEST_F(TriggerMngTest, TriggersOfBothFormsFireOnTheirEvents)
{
    for (const char* file : {"scene/t.json", "scene/t.csb"}) {
        SCOPED_TRACE(file);
        calls.clear();
        // Loads add up in the manager. Without a new one, the second pass would find two triggers
        // under event 5 instead of one.
        TriggerMng::destroyInstance();
        ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile(file));
        ASSERT_NE(nullptr, triggers()->get(5));
        EXPECT_EQ(1u, triggers()->get(5)->count());  // listed twice, filed once
        // Event -3 would be key 4294967293 as an unsigned number; it must not be filed at all.
        EXPECT_EQ(nullptr, triggers()->get(static_cast<unsigned int>(-3)));
        TriggerObj* first = triggers()->getTriggerObj(1);
        ASSERT_NE(nullptr, first);
        // The trigger's own list keeps the duplicate 5 that the event table drops, but not the -3.
        EXPECT_EQ((std::vector<int>{5, 5}), first->getEvents());
        EXPECT_EQ(3u, first->getConditions()->count());  // other classes skipped
        // Without events a trigger is only in the id table.
        ASSERT_NE(nullptr, triggers()->getTriggerObj(2));
        EXPECT_EQ(1u, triggers()->getTriggerObj(2)->getActions()->count());

        triggers()->dispatchEvent(5);
        // Asking stops at the first condition that holds: a says no, b says yes, c is never asked.
        // Then both actions run in their listed order.
        EXPECT_EQ((std::vector<std::string>{"detect a", "detect b", "done x", "done y"}), calls);
        calls.clear();
        triggers()->dispatchEvent(7);  // no trigger listens
        EXPECT_TRUE(calls.empty());

        triggers()->removeAll();
        // Unlike detection, removal reaches c too: all conditions first, then all actions.
        EXPECT_EQ((std::vector<std::string>{"removeAll a", "removeAll b", "removeAll c", "removeAll x", "removeAll y"}),
                  calls);
        EXPECT_EQ(nullptr, triggers()->get(5));
        EXPECT_EQ(first, triggers()->getTriggerObj(1));  // the id table stays
        // The trigger can still be read because the id table keeps it, but its lists have been
        // emptied.
        EXPECT_EQ(0u, first->getConditions()->count());
    }
}

TEST_F(TriggerMngTest, AJsonEventWithoutIdIsEventZero)
{
    files.resource("scene/zero.json", R"({"classname": "VLNode", "Triggers": [{"id": 3, "events": [{}]}]})");
    ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/zero.json"));
    ASSERT_NE(nullptr, triggers()->get(0));
    // With no "id" to read, the event number falls back to 0, and the trigger is filed like any
    // other.
    EXPECT_EQ(triggers()->getTriggerObj(3), triggers()->get(0)->objectAtIndex(0));
}

TEST_F(TriggerMngTest, LoadsAccumulateAndALaterIdReplacesTheEarlier)
{
    SceneReader* reader = SceneReader::sharedSceneReader();
    ASSERT_NE(nullptr, reader->createNodeWithSceneFile("scene/t.json"));
    TriggerObj* earlier = triggers()->getTriggerObj(1);
    ASSERT_NE(nullptr, reader->createNodeWithSceneFile("scene/t.csb"));
    EXPECT_NE(earlier, triggers()->getTriggerObj(1));
    // The event list holds both the earlier and the later trigger, while the id table knows just
    // the later one. The earlier object is thus still alive, so the pointer comparison above can't
    // be fooled by a reused address.
    EXPECT_EQ(2u, triggers()->get(5)->count());
}

TEST_F(TriggerMngTest, AScriptEngineGetsBothFormsAsTheSameJsonText)
{
    auto* engine = new ConfigEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    files.resource("scene/none.json", R"({"classname": "VLNode", "Triggers": []})");
    ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/none.json"));
    EXPECT_TRUE(engine->configs.empty());  // an empty array makes no call

    ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/t.json"));
    ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/t.csb"));
    ASSERT_EQ(2u, engine->configs.size());
    // Compact text of the "Triggers" array; the binary numbers "2" and "2.5" typed again.
    rapidjson::Document scene;
    scene.Parse(kScene);
    // Parsing kScene and writing it again drops its line breaks and spacing but keeps the member
    // order, so the texts can be compared exactly.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    scene["Triggers"].Accept(writer);
    EXPECT_EQ(std::string("1 ") + buffer.GetString(), engine->configs[0]);
    EXPECT_EQ(engine->configs[0], engine->configs[1]);
    EXPECT_EQ(nullptr, triggers()->get(5));  // nothing built
    EXPECT_EQ(nullptr, triggers()->getTriggerObj(1));
}

TEST_F(TriggerMngTest, ArmatureCallbacksOfAnUnknownOrNullArmatureAreIgnored)
{
    ASSERT_NE(nullptr, SceneReader::sharedSceneReader()->createNodeWithSceneFile("scene/t.json"));
    TriggerObj* loaded = triggers()->getTriggerObj(1);
    ASSERT_NE(nullptr, loaded);
    triggers()->removeArmatureAllMovementCallBack(nullptr);
    // No object lives at 0x10, so the pointer may serve as a lookup key only; reading through it
    // would likely crash the test.
    triggers()->removeArmatureAllMovementCallBack(reinterpret_cast<VLArmature*>(0x10));
    triggers()->removeAllArmatureMovementCallBack();
    EXPECT_EQ(loaded, triggers()->getTriggerObj(1));  // the triggers stay

    TriggerMng::destroyInstance();
    TriggerMng::destroyInstance();                     // safe when none exists
    EXPECT_EQ(nullptr, triggers()->getTriggerObj(1));  // a new manager starts empty
}
