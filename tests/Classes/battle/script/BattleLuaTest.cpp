/*
 * Runs battle scripts in the Lua host against a three-city battle and checks both directions: what
 * the battle raises into a script's handlers, and what a script's calls do to the map, stage,
 * orders and sound. The fixture installs recorders where the battle would reach the screen or the
 * server. A test writes a script into a temporary resource folder, starts the engine on it, steps
 * the battle or runs more code, and reads results back as Lua globals. Sync steps reach a script
 * only after luaBattleStart. The host and the script's interface are shared singletons, so
 * TearDown purges both.
 */
#include "battle/script/BattleLua.h"

#include "../AchievementLog.h"
#include "../city/CityFixture.h"
#include "battle/BattleAchievement.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleModeScript.h"
#include "battle/BattleOrders.h"
#include "battle/BattleScriptSwitches.h"
#include "battle/BattleSound.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/player/BattleGeneral.h"
#include "battle/script/BattleLuaHooks.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/script/BattleScriptStage.h"
#include "cocoa/VLArray.h"
#include "pb/battle.pb.h"
#include "support/VLJsonText.h"
#include "vela_support/VLLuaEngine.h"

#include "ScopedFileUtils.h"
#include "SeamStandIn.h"
#include "TestPaths.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

namespace {

// The screen's part as a script drives it, recorded.
class RecordingStage : public BattleScriptStage {
public:
    void setTalkId(unsigned int id) override { events.push_back("talk id " + std::to_string(id)); }
    // Keeps only the speaker and the text; the first, fourth and fifth arguments are dropped, so a
    // test cannot check them through this record.
    void addTalk(const char*, const char* speaker, const char* text, bool, const char*) override
    {
        events.push_back(std::string("line ") + speaker + ": " + text);
    }
    void startStoryTalk() override { events.push_back("talk shown"); }
    void hideTalkView() override { events.push_back("talk hidden"); }
    void setHUDVisible(bool visible) override { events.push_back(visible ? "hud shown" : "hud hidden"); }
    void onGameOver(unsigned int team) override { events.push_back("over " + std::to_string(team)); }
    void playCityWinAnim(unsigned int mapCityId, unsigned int experience, unsigned int prestige) override
    {
        events.push_back("city " + std::to_string(mapCityId) + " drops " + std::to_string(experience) + "+" +
                         std::to_string(prestige));
    }
    // A fixed level, because the expected award of 4200 golds in the generals test is worked out
    // with a need level of 30.
    int pveNeedLevel() const override { return 30; }
    // One list for all kinds of call, so that a single comparison also proves the order between
    // them, for example that the HUD is hidden before the talk is shown.
    std::vector<std::string> events;
};

// The orders a script sends for the server to relay.
class RecordingOrders : public BattleOrders {
public:
    // An order ends here and is not played back into the battle, so a test sees the order itself
    // and no change on the map from carrying it out.
    void sendCityOpt(const pb::CityOpt& order) override { cityOrders.push_back(order); }
    void sendSoldierOpt(const pb::SoldierOpt& order) override { soldierOrders.push_back(order); }
    std::vector<pb::CityOpt> cityOrders;
    std::vector<pb::SoldierOpt> soldierOrders;
};

// A story battle on the three-city map: red holds city 1, blue city 3,
// city 2 is neutral. Its script comes from a temporary resource folder.
class BattleLuaTest : public CityFixture {
protected:
    void SetUp() override
    {
        attack = 100;
        // A first argument of 1 gives the story battle; the test of the AI hooks ends it and
        // starts again with 2 to get a relayed match.
        start(1, kOpen);
        city(1)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
        // From here on the battle is handed addresses of this fixture's members, so TearDown has
        // to take each of them out while the members still exist.
        BattleScriptHooks::install(&hooks);
        BattleOrders::install(&orders);
        CBattleLuaManager::sharedManager()->setBattleLayer(&stage);
    }
    // Works from the script towards the battle: stage, script interface, engine and host go first,
    // then the installed recorders, and finish ends the battle last. A script can keep battle
    // objects in its globals, as the story does with its soldiers in units, so its state is taken
    // down while the battle is still there.
    void TearDown() override
    {
        CBattleLuaManager::sharedManager()->removeBattleLayer();
        CBattleLuaManager::purgeSharedManager();
        CBattleLua::sharedManager()->finishLuaEngine();
        CBattleLua::purgeSharedManager();
        vela::VLScriptEngineManager::sharedManager()->removeScriptEngine();
        BattleOrders::install(nullptr);
        BattleScriptHooks::install(nullptr);
        finish();
    }

    CBattleLua* host() { return CBattleLua::sharedManager(); }
    // Writes the script and starts the battle's engine on it.
    bool startScript(const std::string& code, const char* name = "battle/story/story_test.lua")
    {
        files.resource(name, code);
        // The result tells that the name was accepted, not that the script ran: a file that does
        // not compile still gives true, as the test with broken.lua shows. Tests therefore also
        // check a global the script sets.
        return host()->initLuaEngine(name);
    }
    // A global of the script's state as text ("nil" when unset).
    std::string global(const char* name)
    {
        lua_State* L = host()->getLuaStack()->getLuaState();
        lua_getglobal(L, name);
        // The type name stays the answer for a value that is no boolean, string or number, so a
        // table reads as "table" and an unset global as "nil".
        std::string value = lua_typename(L, lua_type(L, -1));
        if (lua_isboolean(L, -1)) {
            value = lua_toboolean(L, -1) ? "true" : "false";
        } else if (lua_isstring(L, -1)) {
            // lua_isstring holds for numbers too, and lua_tostring turns them into text, so a
            // count of 3 is compared as "3". The conversion changes the copy on the stack, not the
            // global.
            value = lua_tostring(L, -1);
        }
        // Empties the whole stack instead of popping one value, so this must not be called while
        // other code still has values on the same stack. The text was copied into value before,
        // since Lua may free its string once it is off the stack.
        lua_settop(L, 0);
        return value;
    }

    vela::test::ScopedFileUtils files;
    BattleLuaHooks hooks;
    RecordingOrders orders;
    RecordingStage stage;
};

// The script of a small story: it greets each player, opens with a talk,
// sends red's troops to the neutral city, and ends the battle for red's team
// once red holds it. Clicks on city 2 are refused while the talk runs.
const char* const kStory = R"(
local battle = CBattleLuaManager:sharedManager()
log = ""
local function note(text) log = log .. text .. ";" end
steps = 0
sent = 0
destroyed = 0
units = {}
battle:registerLuaBattleInitHandler(function() note("init " .. battle:getCityCount()) end)
battle:registerLuaInitPlayer(function(player) note("player " .. player:luaGetCharId()) end)
battle:registerLuaBattleStartHandler(function()
    note("start")
    battle:setStoryTalkId(7)
    battle:addStoryTalk("", "Guide", "Take the middle city")
    battle:showStoryTalk()
    battle:sendtroops(1, 2)
end)
battle:registerLuaCheckClickCity(function(id) return id ~= 2 end)
battle:registerLuaTalkComplete(function(id) note("talk " .. id) end)
battle:registerLuaCitySendtroopsHandler(function(from, to, soldier)
    sent = sent + 1
    route = from:luaGetMapCityId() .. ">" .. to:luaGetMapCityId()
    units[soldier:getSoldierSerialId()] = soldier
end)
battle:registerLuaSoldierDestroy(function(soldier)
    destroyed = destroyed + 1
    sameUnit = units[soldier:getSoldierSerialId()] == soldier
end)
battle:registerLuaSyncUpdateHandler(function(dt)
    steps = steps + 1
    logicStep = math.abs(dt - 1 / 24) < 1e-6
    local middle = battle:getCityById(2)
    if not over and middle:luaGetOwner() == battle:getSelf() then
        over = true
        note("taken")
        battle:setBattleResult(battle:getSelf():luaGetTeam())
    end
end)
)";

// Follows one story from loading to its end. The script registers its handlers while it loads, the
// test raises init, players and start by hand in the order of a real battle, and the steps then
// move red's units until the sync handler sees city 2 in red's hands and sets the result.
TEST_F(BattleLuaTest, AStoryScriptDrivesTheBattleThroughItsHooksToItsEnd)
{
    ASSERT_TRUE(startScript(kStory));
    host()->luaBattleInit();
    host()->luaInitPlayer(red);
    host()->luaInitPlayer(blue);
    // 24 steps are one second of logic, as the script's own check of dt against 1 / 24 confirms;
    // had they reached the sync handler, steps would read 24 here.
    steps(24);
    EXPECT_EQ(global("steps"), "0") << "no step reaches the script before the battle starts";

    // The start handler runs within this call: it sets up and shows the talk and then calls
    // sendtroops(1, 2). No recorded order has to come back for the units to leave, since the
    // recorder plays none back.
    host()->luaBattleStart();
    EXPECT_FALSE(host()->luaCheckClickCity(2));
    EXPECT_TRUE(host()->luaCheckClickCity(1));
    host()->luaTalkComplete(7);
    // Waits for the sync handler to set over, which it does once red owns city 2. The bound of 720
    // steps, thirty seconds of logic, ends the loop if that never happens, and the log then lacks
    // "taken".
    for (int i = 0; i < 24 * 30 && global("over") == "nil"; ++i) {
        steps(1);
    }
    // The other units reinforce the city they took.
    for (int i = 0; i < 24 * 5 && global("destroyed") != "3"; ++i) {
        steps(1);
    }
    // The log holds the handlers' notes in the order they were raised. "taken" stands there once
    // although the sync handler runs on each step, because the script sets over before it writes
    // the note and tests it first.
    EXPECT_EQ(global("log"), "init 3;player red;player blue;start;talk 7;taken;");
    EXPECT_EQ(global("route"), "1>2");
    EXPECT_EQ(global("sameUnit"), "true") << "one battle object is one script value";
    EXPECT_EQ(global("sent"), "3");
    EXPECT_EQ(global("destroyed"), "3") << "each unit left the map entering the city";
    EXPECT_EQ(global("logicStep"), "true");
    EXPECT_EQ(city(2)->getOwner(), red);
    EXPECT_TRUE(blue->isDeath()) << "the other team loses";
    EXPECT_FALSE(red->isDeath());
    // The script itself never touches the HUD: it is hidden before the talk is shown and comes
    // back when the talk is completed. The closing 1 is red's team, which the script passed to
    // setBattleResult.
    EXPECT_EQ(stage.events, (std::vector<std::string>{"talk id 7", "line Guide: Take the middle city", "hud hidden",
                                                      "talk shown", "hud shown", "talk hidden", "over 1"}));

    // After the battle's end no hook reaches the script and questions answer yes.
    host()->finishLuaEngine();
    steps(5);
    EXPECT_TRUE(host()->luaCheckClickCity(2));
}

// Covers which names the host accepts and what carries over between scripts. A refused name gives
// false, while a name that is merely not found, or a script that does not compile, gives true and
// leaves the battle running without hooks.
TEST_F(BattleLuaTest, OnlyRelativeLuaNamesAreRequiredAndEachBattleGetsAFreshState)
{
    // Each name breaks a rule of its own: climbing out of the folder at the front or in the
    // middle, an absolute path, another ending, a backslash as separator, and nothing before the
    // ending.
    for (const char* refused : {"../story.lua", "battle/../../story.lua", "/tmp/story.lua", "battle/story.txt",
                                "battle\\story.lua", ".lua"}) {
        EXPECT_FALSE(host()->initLuaEngine(refused)) << refused;
    }
    EXPECT_FALSE(host()->initLuaEngine(nullptr));
    // A name is never run as code: a quote in it only fails the file's look-up.
    EXPECT_TRUE(host()->initLuaEngine("battle/story/x\") os.exit(1) --.lua"));

    ASSERT_TRUE(startScript("left = 'first'"));
    EXPECT_EQ(global("left"), "first");
    ASSERT_TRUE(startScript("second = true", "battle/story/second.lua"));
    EXPECT_EQ(global("left"), "nil") << "the first battle's globals are gone";
    // A script that does not compile leaves the battle without hooks.
    ASSERT_TRUE(startScript("this is not lua", "battle/story/broken.lua"));
    EXPECT_TRUE(host()->luaCheckClickCity(1));
}

// A script can stop a cast only by returning the boolean false. No engine, no handler, an error in
// the handler and any other returned value in the table all let it go, so a faulty script cannot
// block the battle's skills by accident.
TEST_F(BattleLuaTest, OnlyABooleanFalseFromAQuestionSaysNo)
{
    EXPECT_TRUE(host()->luaCheckIsTriggerSkill("red", "", 5)) << "no engine";
    ASSERT_TRUE(
        startScript("answer = nil\n"
                    "CBattleLuaManager:sharedManager():registerLuaCheckIsTriggerSkill("
                    "function(who, general, skill) asked = who .. '/' .. general .. '/' .. skill "
                    "if answer == 'fail' then error('broken') end return answer end)"));
    const struct {
        // Lua source for the right side of an assignment to answer. The handler returns that
        // value, except for the string 'fail', on which it raises an error; 'no' is an ordinary
        // string and so does not refuse.
        const char* answer;
        bool allowed;
    } table[] = {{"nil", true}, {"true", true}, {"false", false}, {"3", true}, {"'no'", true}, {"'fail'", true}};
    lua_State* L = host()->getLuaStack()->getLuaState();
    for (const auto& row : table) {
        // Changes only the global that the handler reads when it is called, so one registration
        // serves all rows.
        luaL_dostring(L, (std::string("answer = ") + row.answer).c_str());
        EXPECT_EQ(host()->luaCheckIsTriggerSkill("red", "g1", 5), row.allowed) << row.answer;
    }
    // The handler sets asked before it looks at answer, so this also holds after the last row, in
    // which it raises an error.
    EXPECT_EQ(global("asked"), "red/g1/5");
    CBattleLuaManager::sharedManager()->unregisterLuaCheckIsTriggerSkill();
    // With this answer the handler would refuse, so the yes that follows can only mean that it is
    // no longer asked.
    luaL_dostring(L, "answer = false");
    EXPECT_TRUE(host()->luaCheckIsTriggerSkill("red", "g1", 5));
}

// A won city's rewards are the logic's: the script draws them from the
// battle's id-0 sequence and counts them on the local player, with a stage
// to show them or without; the stage is told the counts. A city the map
// lacks, or the default drops closed, draws and counts nothing.
TEST_F(BattleLuaTest, AWonCitysRewardsAreCountedOnTheLocalPlayerWithOrWithoutAStage)
{
    CBattleLuaManager* script = CBattleLuaManager::sharedManager();
    registry()->setRandomSeed(3, 5);
    // Takes the expected draws by hand first, with the same seed and call id 0: experience, then
    // prestige. The third draw, after, marks where the sequence must stand once exactly two have
    // been taken; swapping these lines would swap the expected rewards.
    const unsigned int experience = registry()->randomUint(0, 4) + 6;
    const unsigned int prestige = registry()->randomUint(0, 4) + 5;
    const unsigned int after = registry()->randomUint(0, 1000);
    const std::string shown = "city 2 drops " + std::to_string(experience) + "+" + std::to_string(prestige);
    for (bool staged : {true, false}) {
        SCOPED_TRACE(staged);
        if (!staged) {
            script->removeBattleLayer();
        }
        // Both passes count on the same player, so the counts go back to 0 to keep the first pass
        // out of the second one's result.
        red->setDropExpIcoCount(0);
        red->setDropPrestigeIcoCount(0);
        stage.events.clear();
        registry()->setRandomSeed(3, 5);
        // City 99 is not on the map. It is asked for before city 2 because a draw wrongly taken
        // for it would shift both of city 2's values and the check on after.
        script->playCityWinAnim(99);
        script->playCityWinAnim(2);
        EXPECT_EQ(red->getDropExpIcoCount(), experience);
        EXPECT_EQ(red->getDropPrestigeIcoCount(), prestige);
        EXPECT_EQ(registry()->randomUint(0, 1000), after) << "two draws, whoever shows them";
        EXPECT_EQ(stage.events, staged ? std::vector<std::string>{shown} : std::vector<std::string>{});
    }
    EXPECT_EQ(blue->getDropExpIcoCount() + blue->getDropPrestigeIcoCount(), 0u);
    script->closeDefaultPlayCityWinAnim();
    registry()->setRandomSeed(3, 5);
    script->playCityWinAnim(2);
    // The counts were not reset before this call, so they still show the pass without a stage.
    // Only the next line tells a skipped reward from an equal one: the first draw of the reseeded
    // sequence is still to be had.
    EXPECT_EQ(red->getDropExpIcoCount(), experience);
    EXPECT_EQ(registry()->randomUint(0, 4) + 6, experience) << "nothing drawn once closed";
}

// What the root layer and the HUD raise through the installed hooks reaches
// the script's handlers; a question the script answers no holds the cast.
TEST_F(BattleLuaTest, TheRootLayersAndTheHUDsHooksReachTheScript)
{
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
heard = ""
local function note(text) heard = heard .. text .. ";" end
battle:registerLuaBattleInitHandler(function() note("init") end)
battle:registerLuaInitPlayer(function(player) note("player " .. player:luaGetCharId()) end)
battle:registerLuaBattleStartHandler(function() note("start") end)
battle:registerLuaStartAI(function(id) note("ai " .. id) end)
battle:registerLuaStartAISkill(function(id) note("aiskill " .. id) end)
battle:registerLuaStopAI(function(id) note("stop " .. id) end)
battle:registerLuaClickAutoEnterGeneral(function(on) note("auto " .. tostring(on)) end)
battle:registerLuaCheckIsTriggerSkill(function(id, general, skill) return skill ~= 9 end)
)"));
    // Goes through the object SetUp installed, not through the host directly, so the path from the
    // installed hooks to the host to the handler is what is tested.
    BattleScriptHooks& raised = BattleScriptHooks::current();
    raised.luaInitPlayer(red);
    raised.luaBattleInit();
    raised.luaStartAI("red");
    raised.luaStartAISkill("red");
    raised.luaBattleStart();
    raised.luaStopAI("red");
    raised.luaClickAutoEnterGeneral(true);
    EXPECT_EQ(global("heard"), "player red;init;ai red;aiskill red;start;stop red;auto true;");
    EXPECT_TRUE(host()->isStarted());
    EXPECT_TRUE(raised.luaCheckIsTriggerSkill("red", "", 5));
    EXPECT_FALSE(raised.luaCheckIsTriggerSkill("red", "g1", 9));
    // The hooks object is a member of the fixture and outlives the host it forwards to. The cast
    // refused one line earlier is now allowed, the answer given when there is nobody to ask.
    CBattleLua::purgeSharedManager();
    EXPECT_TRUE(raised.luaCheckIsTriggerSkill("red", "g1", 9)) << "no script host: the cast goes";
}

// The same two calls are made in a story battle and in a relayed match. red is the local player,
// and in the relayed match the hook for blue is held back from the script.
TEST_F(BattleLuaTest, TheAIHooksOfARelayedMatchAreRaisedForTheLocalPlayerOnly)
{
    ASSERT_TRUE(
        startScript("ai = '' CBattleLuaManager:sharedManager():registerLuaStartAI("
                    "function(id) ai = ai .. id .. ';' end)"));
    host()->luaStartAI("red");
    host()->luaStartAI("blue");
    EXPECT_EQ(global("ai"), "red;blue;") << "a story battle raises it for everyone";
    // Replaces the battle but not the Lua state, so the handler and its global ai live on. That is
    // why the expected text still begins with the two entries of the story battle and gains just
    // one more "red;".
    finish();
    start(2, kOpen);
    host()->luaStartAI("red");
    host()->luaStartAI("blue");
    EXPECT_EQ(global("ai"), "red;blue;red;");
}

// The script gathers the outcome of each odd call in a global while it loads. Wrong arguments must
// raise an error that names the call, whereas a city that does not exist is an ordinary nil the
// script can test for.
TEST_F(BattleLuaTest, TheBindingsCheckEveryArgumentAndAnswerNilForWhatIsNotThere)
{
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
local function fails(f) local ok, message = pcall(f) return not ok and message or "ran" end
nilHandler = fails(function() battle:registerLuaSyncUpdateHandler(nil) end)
tableHandler = fails(function() battle:registerLuaSyncUpdateHandler({}) end)
extra = fails(function() return battle:getCityCount(1) end)
onClass = fails(function() return CBattleLuaManager.getBattleTime(CBattleLuaManager) end)
noCity = tostring(battle:getCityById(99))
pastEnd = tostring(battle:getCityByIdx(battle:getCityCount()))
truncated = battle:getCityByIdx(1.9):luaGetMapCityId()
battle:getCityById(2):luaSetCityCurSoldiers(2.7)
sameCity = battle:getCityById(1) == battle:getSelf():luaGetCityByIndex(0)
held = battle
)"));
    // fails returns the error message, or "ran" if nothing was raised, so finding the call's name
    // proves both that it failed and that the message tells which call it was.
    EXPECT_NE(global("nilHandler").find("function 'registerLuaSyncUpdateHandler'"), std::string::npos);
    EXPECT_NE(global("tableHandler").find("function 'registerLuaSyncUpdateHandler'"), std::string::npos);
    EXPECT_EQ(host()->getHandler(CBattleLua::kSyncUpdate), 0) << "nothing registered";
    EXPECT_NE(global("extra").find("function 'getCityCount'"), std::string::npos);
    // Here the class table itself stands where an object is needed as self, which a dot in place
    // of a colon makes easy to write.
    EXPECT_NE(global("onClass").find("getBattleTime"), std::string::npos);
    EXPECT_EQ(global("noCity"), "nil");
    // getCityByIdx counts from 0, so with three cities the index 3, equal to the count, is the
    // first one past the end.
    EXPECT_EQ(global("pastEnd"), "nil");
    // An index loses its fraction: 1.9 becomes 1, the second city in map order, whose id is 2.
    EXPECT_EQ(global("truncated"), "2");
    // A soldier count, unlike an index, keeps its fraction.
    EXPECT_DOUBLE_EQ(city(2)->getCurSoldiers(), 2.7);
    // City 1 is reached once by its id and once as the first city of red, the local player; both
    // ways must give one Lua value, or scripts could not compare objects or use them as table
    // keys.
    EXPECT_EQ(global("sameCity"), "true");

    // A script that keeps the interface past the battle's end meets a null self.
    CBattleLuaManager::purgeSharedManager();
    // Only the interface object is gone; the host and its state still run. pcall keeps the error
    // inside the script, so that it can be read from late afterwards.
    host()->getLuaStack()->executeString("lateOk, late = pcall(function() return held:getCityCount() end)");
    EXPECT_EQ(global("lateOk"), "false");
    EXPECT_NE(global("late").find("invalid 'self'"), std::string::npos) << global("late");
}

// A script's count beyond the int range or below 0 stands at the nearest
// bound (the city views show it as an int; the bindings refuse what is not
// a finite number).
TEST_F(BattleLuaTest, AScriptsSoldierCountOutOfRangeStandsAtItsBound)
{
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
counts = {}
for _, value in ipairs({1e300, -5, 2147483646.5, 2147483648, -1e300}) do
    battle:getCityById(2):luaSetCityCurSoldiers(value)
    counts[#counts + 1] = string.format("%.1f", battle:getCityById(2):luaGetCityCurSoldiers())
end
shown = table.concat(counts, " ")
)"));
    // Entry by entry: 1e300 falls to the upper bound, -5 rises to 0, 2147483646.5 lies below the
    // bound and keeps its half, 2147483648 is one too many and falls to 2147483647, and -1e300
    // rises to 0. The script formats with one decimal so that the half shows.
    EXPECT_EQ(global("shown"), "2147483647.0 0.0 2147483646.5 2147483647.0 0.0");
}

// The soldiers the battle hands as engine objects are cast to their class,
// and are the script values its hooks pass.
TEST_F(BattleLuaTest, AScriptCastsTheSoldiersItIsHandedToTheirClass)
{
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
units = {}
battle:registerLuaCitySendtroopsHandler(function(from, to, soldier) units[soldier:getSoldierSerialId()] = soldier end)
function look()
    local walking = battle:getWalkSoldiers()
    count = walking:count()
    local soldier = tolua.cast(walking:objectAtIndex(0), "CSoldier")
    same = tostring(soldier == units[soldier:getSoldierSerialId()])
    owner = soldier:luaGetOwner():luaGetCharId()
    local ok, message = pcall(tolua.cast, walking:objectAtIndex(0), "CCity")
    notCity = message
end
)"));
    host()->luaBattleStart();
    CBattleLuaManager::sharedManager()->sendtroops(1, 2);
    // look takes the first walking soldier, so it must not run on an empty list. The wait ends
    // with the first unit on the map, or after one second of logic.
    for (int i = 0; i < 24 && CBattleLuaManager::sharedManager()->getWalkSoldiers()->count() == 0; ++i) {
        steps(1);
    }
    host()->getLuaStack()->executeGlobalFunction("look");
    EXPECT_NE(global("count"), "0");
    // units was filled with the soldier the send hook passed, while look casts the element of an
    // engine array. Equality means that the cast gives the value the script already knows, not a
    // second one for the same soldier.
    EXPECT_EQ(global("same"), "true");
    EXPECT_EQ(global("owner"), "red");
    EXPECT_NE(global("notCity").find("the object is no CCity"), std::string::npos) << global("notCity");
}

// A sync hook a limit stopped is dropped with one log line: the next steps
// run at full speed, and the script's other hooks still run. The limit is
// the instruction budget: the battle's calls have no time limit and no
// budget per display frame, which would stop them elsewhere on a slower
// machine or on the server, which has no display.
TEST_F(BattleLuaTest, ARunawaySyncHookIsDroppedAfterOneStop)
{
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
spins = 0
battle:registerLuaSyncUpdateHandler(function() spins = spins + 1 while true do end end)
battle:registerLuaCheckClickCity(function(id) return id ~= 2 end)
)"));
    EXPECT_EQ(host()->getLuaStack()->getLimits().getTimeLimit(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(host()->getLuaStack()->getLimits().getFrameBudget(), std::numeric_limits<long>::max());
    // With no time limit and no frame budget, this is the limit that ends the handler's endless
    // loop. It has to be set before luaBattleStart, after which steps reach the handler.
    host()->getLuaStack()->getLimits().setInstructionBudget(1'000'000);
    host()->luaBattleStart();
    testing::internal::CaptureStdout();
    steps(24);
    const std::string log = testing::internal::GetCapturedStdout();
    // The handler counts before it starts to loop, so 1 means it was entered once in 24 steps; if
    // it had stayed registered, it would have been entered and stopped on each of them.
    EXPECT_EQ(global("spins"), "1");
    size_t drops = 0;
    // Continues one character after the last match, so each occurrence counts once and the loop
    // ends when find has no more.
    for (size_t at = log.find("is dropped"); at != std::string::npos; at = log.find("is dropped", at + 1)) {
        ++drops;
    }
    EXPECT_EQ(drops, 1u) << log;
    EXPECT_FALSE(host()->luaCheckClickCity(2));
}

// The scripts every battle mode and every shipped section names.
std::set<std::string> shippedBattleScripts()
{
    std::set<std::string> scripts;
    for (int mode = pb::BattleMode_MIN; mode <= pb::BattleMode_MAX; ++mode) {
        // Numbers between the lowest and the highest mode need not all be in use, and only valid
        // ones are asked for their script. The set keeps a script once however many modes or
        // sections name it.
        if (pb::BattleMode_IsValid(mode)) {
            scripts.insert(battle::modeScriptOf(static_cast<unsigned int>(mode)));
        }
    }
    std::ifstream file(vela::test::sourceDir() + "/res/dbc/pve_map.json");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    rapidjson::Document table;
    vela::json::parse(table, text.data(), text.size(), "pve_map.json");
    EXPECT_TRUE(table.IsObject() && table.HasMember("Items") && table["Items"].IsArray());
    for (const rapidjson::Value& section : table["Items"].GetArray()) {
        // A section whose StoryURL is missing, not a string or empty names no script and is passed
        // over.
        if (section.HasMember("StoryURL") && section["StoryURL"].IsString() && section["StoryURL"].GetStringLength()) {
            scripts.insert(section["StoryURL"].GetString());
        }
    }
    return scripts;
}

// The scripts the battle's modes and the shipped sections name ship with
// the game and load as the modules of their folder, named without it.
TEST_F(BattleLuaTest, TheShippedModeScriptsLoadFromTheirFolder)
{
    // Points the resources away from the temporary folder to the files in the source tree, so this
    // test depends on what is in res and not on a script of its own.
    files.utils->setResourceRoot(vela::test::sourceDir() + "/res");
    const std::set<std::string> scripts = shippedBattleScripts();
    EXPECT_GE(scripts.size(), 2u) << "the two mode scripts, at least";
    for (const std::string& path : scripts) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(host()->initLuaEngine(path.c_str()));
        // Keeps what follows the last slash, so "battle/story/a.lua" gives "a.lua", ending
        // included. For a name without a slash, rfind gives npos, which wraps to 0 when 1 is
        // added, and the whole name is kept.
        const std::string module = path.substr(path.rfind('/') + 1);
        // require stores true for a module that ran to its end and returned nothing, so the
        // comparison fails for a script that was not found, raised an error or returned a value of
        // its own.
        host()->getLuaStack()->executeString(("loaded = package.loaded['" + module + "'] == true").c_str());
        EXPECT_EQ(global("loaded"), "true");
    }
}

// Whatever the spelling, a battle's script finds no clock and no generator
// of the process, and walks a table's keys in one order on every machine:
// numbers ascending, then strings, then booleans, the keys inserted here in
// another order. The UI's states keep the standard library.
TEST_F(BattleLuaTest, ABattlesStateHasNoClockNorGeneratorAndWalksTablesInKeyOrder)
{
    ASSERT_TRUE(startScript(R"(
local o, m = os, math
local taken = { os.clock, os["time"], o.date, rawget(os, "time"), math.random, m["randomseed"], table.foreach }
gone = #taken == 0 and next(taken) == nil
local t = {}
for _, k in ipairs({ "b", 10, true, "a", -1.5, 3, "ab", false, 2 }) do t[k] = 1 end
local function walk(...)
    local seen = {}
    for k in ... do seen[#seen + 1] = tostring(k) end
    return table.concat(seen, " ")
end
byPairs = walk(pairs(t))
byNext = walk(next, t)
-- A field cleared during a walk is passed over; the walk goes on.
local cleared = {}
for k in pairs(t) do
    if k == 2 then t[3] = nil end
    cleared[#cleared + 1] = tostring(k)
end
afterClear = table.concat(cleared, " ")
byObject = select(2, pcall(function() for k in pairs({ [{}] = 1 }) do end end))
byObjectNext = select(2, pcall(next, { [print] = 1 }))
empty = next({}) == nil
)"));
    // The script reaches for the functions by dot, by bracket, through a local name for the table
    // and with rawget, so they have to be absent from the tables themselves. It tests next as well
    // as the length, because the length of a list with nils in it may read 0 while a later entry
    // is there.
    EXPECT_EQ(global("gone"), "true");
    // Numbers go by value, so 10 comes after 3 although its text would sort before it; strings go
    // by their characters, which puts "ab" between "a" and "b"; false comes before true.
    EXPECT_EQ(global("byPairs"), "-1.5 2 3 10 a ab b false true");
    EXPECT_EQ(global("byNext"), global("byPairs"));
    // 3 is cleared while the walk stands at 2, so the next key visited is 10.
    EXPECT_EQ(global("afterClear"), "-1.5 2 10 a ab b false true");
    // Tables and functions have no value to sort by that would be equal on every machine, so a
    // walk over such keys raises an error, through pairs and through next alike. The select in the
    // script picks the message from pcall's results.
    EXPECT_NE(global("byObject").find("keyed by a table has no walk order"), std::string::npos) << global("byObject");
    EXPECT_NE(global("byObjectNext").find("keyed by a function"), std::string::npos) << global("byObjectNext");
    EXPECT_EQ(global("empty"), "true");

    // The engine a screen's script gets is made as every engine is.
    vela::VLScriptEngineManager::sharedManager()->removeScriptEngine();
    vela::VLLuaStack* ui = vela::VLLuaEngine::defaultEngine()->getLuaStack();
    ui->executeString("kept = os.time ~= nil and os.clock ~= nil and math.random ~= nil and table.foreach ~= nil");
    // Read by hand, because global looks into the state of the battle's host and not into this
    // one.
    lua_getglobal(ui->getLuaState(), "kept");
    EXPECT_TRUE(lua_toboolean(ui->getLuaState(), -1)) << "a state of the UI keeps the standard library";
    lua_settop(ui->getLuaState(), 0);
    delete vela::VLLuaEngine::defaultEngine();
}

// Three groups of checks share one battle: which calls send an order and which act on the logic
// directly, which skill calls name a valid caster, and how blocking cities changes the questions
// about targets.
TEST_F(BattleLuaTest, TroopOrdersAndBlockedTargetsFollowTheirChecks)
{
    CBattleLuaManager* battle = CBattleLuaManager::sharedManager();
    battle->npcSendtroops(2, 1, 2, 5, true);
    EXPECT_TRUE(orders.soldierOrders.empty()) << "a neutral source city sends nothing";
    battle->aiSendtroop("blue", 2, 1);
    ASSERT_EQ(orders.soldierOrders.size(), 1u);
    EXPECT_TRUE(orders.soldierOrders[0].isaisendtroops());
    battle->aiSendtroop("blue", 2, 2);
    EXPECT_EQ(orders.soldierOrders.size(), 1u) << "a city sends nothing to itself";
    // The script's waves of its own size, the garrison kept, reach the logic
    // straight away: no side's order may carry them.
    const double garrison = city(3)->getCurSoldiers();
    // These are two waves of 5 from blue's city 3 to city 2. They add nothing to the recorded
    // orders, and the two armies counted after the steps show that they took the direct way.
    battle->npcSendtroops(3, 2, 2, 5, false);
    EXPECT_EQ(orders.soldierOrders.size(), 1u);
    steps(60);
    EXPECT_EQ(armies(), 2u);
    // Allows the garrison to have grown during the 60 steps but not to have shrunk, which it would
    // have if the waves had been taken out of it.
    EXPECT_GE(city(3)->getCurSoldiers(), garrison);

    // An empty or null character id sends nothing. A null general with a valid character means the
    // side's own skill, and the order then leaves the general's id unset instead of sending an
    // empty one.
    battle->triggerSkill("", "g");
    battle->triggerSkill(nullptr, nullptr);
    battle->triggerSkill("red", nullptr);
    ASSERT_EQ(orders.cityOrders.size(), 1u);
    EXPECT_TRUE(orders.cityOrders[0].isskill());
    EXPECT_FALSE(orders.cityOrders[0].has_generalid());

    battle->disableSendtroopToCity(2);
    battle->disableSendtroopToCity(3);
    EXPECT_FALSE(battle->isCanSendtroopToCity(2));
    EXPECT_FALSE(battle->isCanNotSendtroop(1)) << "every other city is blocked";
    // City 7 is neither on the map nor blocked, so opening it must not change the answer for city
    // 1, whose only other cities, 2 and 3, stay blocked.
    battle->enableSendtroopToCity(7);
    EXPECT_FALSE(battle->isCanNotSendtroop(1));
    battle->enableSendtroopToCity(2);
    EXPECT_TRUE(battle->isCanSendtroopToCity(2));
    // Mind the sense of this call, which runs against its name: it gives false while both 2 and 3
    // are blocked and true as soon as 2 is open.
    EXPECT_TRUE(battle->isCanNotSendtroop(1)) << "asked again once a city opens";
}
// The script's switches of the player's operation, the skill heads and the
// achievements are the battle map's, which the touch input, the HUD and the
// achievements read; the script's questions answer from the map too.
TEST_F(BattleLuaTest, OperationSkillAndAchievementSwitchesReachTheMap)
{
    AchievementLog measured;
    SeamStandIn<BattleAchievementModel> model{measured};
    const BattleScriptSwitches& switches = map->getSwitches();
    CBattleLuaManager* battle = CBattleLuaManager::sharedManager();
    struct Case {
        const char* code;
        // Pointers to members, so that a row ties a script call to the map's flag and to the
        // manager's question, which both have to turn from false to true with it.
        bool BattleScriptSwitches::*field;
        bool (CBattleLuaManager::*query)() const;
    };
    const Case cases[] = {
        {"battle:disableOperator()", &BattleScriptSwitches::disableOperator, &CBattleLuaManager::isDisenableOperator},
        {"battle:disableAllSkill()", &BattleScriptSwitches::disableAllSkill, &CBattleLuaManager::isDisableAllSkill},
        {"battle:setSkillSkipPause(true)", &BattleScriptSwitches::skillSkipPause, &CBattleLuaManager::isSkillSkipPause},
        {"battle:closeAchievementCheck()", &BattleScriptSwitches::closeAchievementCheck,
         &CBattleLuaManager::isCloseAchievementCheck},
    };
    ASSERT_TRUE(startScript("battle = CBattleLuaManager:sharedManager()"));
    // Shows that the checks do report while they are open; without this, the empty reports at the
    // end would prove nothing about the switch.
    BattleAchievement::getInstance()->checkFrameEvent();
    EXPECT_FALSE(measured.reports.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(switches.*c.field);
        EXPECT_FALSE((battle->*c.query)());
        host()->getLuaStack()->executeString(c.code);
        EXPECT_TRUE(switches.*c.field);
        EXPECT_TRUE((battle->*c.query)());
    }
    measured.reports.clear();
    BattleAchievement::getInstance()->checkFrameEvent();
    EXPECT_TRUE(measured.reports.empty()) << "the closed checks report nothing";

    host()->getLuaStack()->executeString(
        "battle:enableOperator() battle:enableAllSkill() battle:setSkillSkipPause(false)");
    // closeAchievementCheck is left out because nothing in the script above opens the checks
    // again.
    EXPECT_FALSE(switches.disableOperator || switches.disableAllSkill || switches.skillSkipPause);
}

// What the battle plays and what its cities show, recorded.
struct RecordingSound : BattleSound {
    void playBackgroundMusic(const char* file, bool) override { played.push_back(std::string("music ") + file); }
    void pauseSound() override { played.push_back("sounds stopped"); }
    void pauseBackgroundMusic() override { played.push_back("music stopped"); }
    std::vector<std::string> played;
};
struct WinnerIcons : CityViews {
    struct View : CityView {
        View(std::vector<unsigned int>* shown, unsigned int id) : shown(shown), id(id) {}
        void showWinnerIco() override { shown->push_back(id); }
        // Points into the WinnerIcons that made the view, so the views must be gone before it is.
        // All views share the one list, and the id tells which city showed its icon.
        std::vector<unsigned int>* shown;
        unsigned int id;
    };
    std::unique_ptr<CityView> createCityView(CCity& city) override
    {
        return std::make_unique<View>(&shown, city.getMapCityId());
    }
    std::vector<unsigned int> shown;
};

// Each side brings one general of template 5 ("red-g0", "blue-g0"), every
// city takes generals, and red sits in his home city 1.
class BattleLuaGeneralsTest : public BattleLuaTest {
protected:
    void SetUp() override
    {
        // This and the two installs come before the base SetUp because that one starts the battle,
        // and the generals, the views and the sound have to be ready when it does.
        warGenerals = 1;
        CityViews::install(&icons);
        BattleSound::install(&sound);
        BattleLuaTest::SetUp();
        // Possible only after the base SetUp, since there is no city 1 before the battle has
        // started.
        city(1)->setMasterCity(true);
    }
    void TearDown() override
    {
        // The base ends the battle first, because until then its cities may hold views that point
        // into icons.
        BattleLuaTest::TearDown();
        BattleSound::install(nullptr);
        CityViews::install(nullptr);
    }
    void editCityTemplate(pb::CityDef& city) override { city.set_iscanentergeneral(true); }
    // Index 0 exists only because SetUp asks for one general per player; with none, this access
    // would be out of range.
    void editPlayer(pb::BattlePlayerDef& info) const override { info.mutable_wargenerals(0)->set_templateid(5); }

    RecordingSound sound;
    WinnerIcons icons;
};

TEST_F(BattleLuaGeneralsTest, AStoryPlacesAndSendsGeneralsAndUsesTheCitiesAudioAndAward)
{
    // Set before the script starts, because the whole script, the question for the award included,
    // runs while startScript loads it, without a single step.
    red->setKillArmyCount(7);
    ASSERT_TRUE(startScript(R"(
local battle = CBattleLuaManager:sharedManager()
local home = battle:getCityById(1)
local redGeneral = battle:getSelf():luaGetGeneralByTemplateId(5)
-- Placed at once: red leaves his home city and his general takes it.
battle:setGeneralEnterCity("red", 5, 1)
placed = redGeneral:getCity():luaGetMapCityId()
homeAfter = tostring(home:luaIsMasterCity())
-- Within its cooldown the general stays where it is.
battle:setGeneralEnterCity("red", 5, 2)
stayed = redGeneral:getCity():luaGetMapCityId()
-- What is not there places nothing.
battle:setGeneralEnterCity("red", 6, 2)
battle:setGeneralEnterCity("nobody", 5, 2)
battle:setGeneralEnterCity(nil, 5, 2)
battle:setGeneralEnterCity("blue", 5, 99)
-- Sent as orders, by character id and template or by the general.
battle:generalEnterCity("blue", 5, 3)
battle:generalEnterCity(redGeneral, 2)
battle:generalEnterCity(nil, 5, 2)
battle:generalEnterCity("red", 6, 2)
-- The cities' own calls.
home:luaGeneralLeave()
afterLeave = tostring(home:luaGetWarGeneral())
home:luaGeneralEnter(redGeneral)
reentered = home:luaGetWarGeneral() == redGeneral
home:luaCreateGeneralEnter(5)
battle:getCityById(3):showOccupyWinIco()
award = battle:getSelf():luaGetAwardGolds()
battle:playBGMusic("music/story.mp3")
battle:stopSound()
battle:stopBGMusic()
battle:pauseBattleAudio()
battle:resumeBattleAudio()
battle:luaTestFunc(7, "probe", 1.5)
)"));
    EXPECT_EQ(global("placed"), "1");
    // Placing the general clears the mark that SetUp put on the city, as red himself no longer
    // sits there.
    EXPECT_EQ(global("homeAfter"), "false");
    EXPECT_EQ(global("stayed"), "1");
    // The script did order red's general to city 2, but the order was only recorded, and the
    // earlier attempt to place him there fell within his cooldown.
    EXPECT_EQ(city(2)->luaGetWarGeneral(), nullptr);
    EXPECT_EQ(city(3)->luaGetWarGeneral(), nullptr) << "no general of blue was placed";
    // Of the four generalEnterCity calls, the one with a nil character and the one with template 6
    // send nothing. The order for red's general goes out although a new placement was refused to
    // him just before.
    ASSERT_EQ(orders.cityOrders.size(), 2u);
    EXPECT_EQ(orders.cityOrders[0].charid(), "blue");
    // The script named template 5; the order carries the id of the general found for it.
    EXPECT_EQ(orders.cityOrders[0].generalid(), "blue-g0");
    EXPECT_EQ(orders.cityOrders[0].cityid(), 3);
    EXPECT_EQ(orders.cityOrders[1].charid(), "red");
    EXPECT_EQ(orders.cityOrders[1].generalid(), "red-g0");
    EXPECT_EQ(orders.cityOrders[1].cityid(), 2);
    EXPECT_EQ(global("afterLeave"), "nil");
    EXPECT_EQ(global("reentered"), "true");
    EXPECT_EQ(icons.shown, std::vector<unsigned int>{3});
    // Need level 30 and the rate 1: 60000 x 7 / 100.
    EXPECT_EQ(global("award"), "4200");
    // Five audio calls leave three entries: neither the pause nor the resume adds one, since the
    // music had already been stopped.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"music music/story.mp3", "sounds stopped", "music stopped"}))
        << "stopped music does not come back when the audio resumes";
    EXPECT_EQ(BattleDebugTest::getInstance()->value, 7u);
}

// Wrong types and counts end in a script error naming the call and a log
// line; nothing is called.
TEST_F(BattleLuaGeneralsTest, HostileCallsToTheGeneralsCitiesAndAudioAreScriptErrors)
{
    // battle and home are globals on purpose: each row below runs as a chunk of its own and would
    // not see a local of this one.
    ASSERT_TRUE(startScript("battle = CBattleLuaManager:sharedManager() home = battle:getCityById(1)"));
    const struct {
        const char* code;
        // Text the log must contain. For wrong types and counts it is the name of the call; for a
        // path that leads out of the resources it is the name of the argument.
        const char* error;
    } cases[] = {
        {"battle:setGeneralEnterCity('red', 5)", "function 'setGeneralEnterCity'"},
        {"battle:setGeneralEnterCity('red', {}, 1)", "function 'setGeneralEnterCity'"},
        {"battle:generalEnterCity('red')", "function 'generalEnterCity'"},
        {"battle:generalEnterCity({}, 2)", "function 'generalEnterCity'"},
        {"battle:generalEnterCity(nil, 2)", "function 'generalEnterCity'"},
        {"battle:generalEnterCity(battle:getSelf(), 2)", "function 'generalEnterCity'"},
        {"battle:generalEnterCity('red', 5, 1, 1)", "function 'generalEnterCity'"},
        {"battle:generalEnterCity(battle:getSelf():luaGetGeneralByTemplateId(5), 1e300)",
         "function 'generalEnterCity'"},
        {"CBattleLuaManager.generalEnterCity(home, 'red', 5, 1)", "function 'generalEnterCity'"},
        {"battle:stopSound(1)", "function 'stopSound'"},
        {"battle:stopBGMusic('x')", "function 'stopBGMusic'"},
        {"battle:luaTestFunc('x', 'y', 1)", "function 'luaTestFunc'"},
        {"battle:luaTestFunc(1, 'y')", "function 'luaTestFunc'"},
        {"home:luaGeneralEnter(battle:getSelf())", "function 'luaGeneralEnter'"},
        {"home:luaGeneralEnter(5)", "function 'luaGeneralEnter'"},
        {"home:luaGeneralEnter(nil)", "function 'luaGeneralEnter'"},
        {"home.luaGeneralLeave(battle)", "function 'luaGeneralLeave'"},
        {"home:luaCreateGeneralEnter()", "function 'luaCreateGeneralEnter'"},
        {"home:showOccupyWinIco(1)", "function 'showOccupyWinIco'"},
        {"battle:getSelf():luaGetAwardGolds(30)", "function 'luaGetAwardGolds'"},
        {"CBattlePlayer.luaGetAwardGolds(home)", "function 'luaGetAwardGolds'"},
        {"battle:addGameUIPic(1, '/etc/hostname', 0, 0, 1)", "image names no file inside the resources"},
        {"battle:addGameUINum(1, '../digits.png', 0, 0, 1, 5)", "atlas names no file inside the resources"},
        {"battle:addStoryTalk('/etc/hostname', 'Scout', 'North')", "a names no file inside the resources"},
        {"battle:addStoryTalk('', 'Scout', 'North', true, '../voice.ogg')", "e names no file inside the resources"},
    };
    for (const auto& row : cases) {
        // Captured anew for each row, so that the error of one row cannot satisfy the check of
        // another.
        testing::internal::CaptureStdout();
        host()->getLuaStack()->executeString(row.code);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("[LUA ERROR]"), std::string::npos) << row.code;
        EXPECT_NE(log.find(row.error), std::string::npos) << row.code << "\n" << log;
    }
    // A call that acted before it noticed the bad argument would leave a trace here: an order, a
    // general in the city, a lost home city, an icon or a sound.
    EXPECT_TRUE(orders.cityOrders.empty());
    EXPECT_EQ(city(1)->luaGetWarGeneral(), nullptr);
    EXPECT_TRUE(city(1)->isMasterCity());
    EXPECT_TRUE(icons.shown.empty());
    EXPECT_TRUE(sound.played.empty());
}
}  // namespace
