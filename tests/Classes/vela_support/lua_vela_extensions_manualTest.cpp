/*
 * Drives script table views, scroll views and buttons from both ends: Lua code makes them and
 * registers handlers, then C++ injects touches or calls the data source and delegate as a view
 * would. Handlers write what they hear into Lua globals, which run reads back as text through the
 * global result. The engine has to be installed after the base setup and before the first control.
 * Some tests drop the engine or the user object midway, to show what the adapters behind the views
 * still answer.
 */
#include "ControlFixtures.h"

#include "GUI/VLScrollView/VLTableView.h"
#include "cocoa/VLDictionary.h"
#include "vela_support/VLLuaEngine.h"
#include "vela_support/VLLuaObjcBridge.h"
#include "vela_support/lua_vela_extensions_manual.h"
#include "vela_support/tolua_fix.h"

#include <string>

namespace vela::test {
namespace {

using extension::VLScrollView;
using extension::VLTableView;
using extension::VLTableViewCell;

// A Lua engine installed before any control is made (nodes take their
// script type when they are made), and the stage exposed as "stage".
class ExtensionBindingsTest : public ControlTouchTest {
protected:
    void SetUp() override
    {
        ControlTouchTest::SetUp();
        VLScriptEngineManager::sharedManager()->setScriptEngine(VLLuaEngine::defaultEngine());
        stack()->pushVLObject(stage, "VLScene");
        lua_setglobal(L(), "stage");
    }
    void TearDown() override
    {
        // The base teardown comes first, so that what it releases still finds the engine in place.
        ControlTouchTest::TearDown();
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
    }

    VLLuaStack* stack() { return VLLuaEngine::defaultEngine()->getLuaStack(); }
    lua_State* L() { return stack()->getLuaState(); }

    // Runs code; the global "result" as text ("nil" when unset).
    std::string run(const std::string& code)
    {
        // The global result is not cleared beforehand, so code that leaves it alone gets the text
        // of an earlier run.
        VLLuaEngine::defaultEngine()->executeString(code.c_str());
        lua_getglobal(L(), "result");
        // Only texts and numbers: checking would raise outside a call and abort the binary.
        const std::string text = lua_isstring(L(), -1) ? lua_tostring(L(), -1) : "nil";
        lua_settop(L(), 0);
        return text;
    }
    // The error message of code run under pcall, or "ok".
    std::string error(const std::string& code)
    {
        return run("local ok, err = pcall(function() " + code + " end) result = ok and 'ok' or err");
    }
    // The cast is unchecked, so T has to be the class that the script made the global with.
    template <typename T>
    T* global(const char* name)
    {
        lua_getglobal(L(), name);
        T* object = static_cast<T*>(tolua_tousertype(L(), -1, nullptr));
        lua_settop(L(), 0);
        return object;
    }

    // A script table view of 100 x 120 on the stage, whose handlers are those
    // that `handlers` registers on `view`.
    VLTableView* scriptTable(const std::string& handlers)
    {
        // As a child of stage the view stays alive after the script has run, so the returned
        // pointer can be used for the rest of the test.
        run("view = VLTableView:create(VLSize(100, 120)) stage:addChild(view) " + handlers);
        return global<VLTableView>("view");
    }
};

TEST_F(ExtensionBindingsTest, ControlHandlersHearInjectedTouchesByEventBit)
{
    // A handler adds ? when its text is not empty or its sender is not the button; an empty string
    // counts as true in Lua, so the and/or chain works. The number logged is the event bit: 1 for
    // down, 32 for up inside.
    run(R"(
        log = ""
        button = VLControlButton:create("ok", "Arial", 12)
        button:setPreferredSize(VLSize(20, 10))
        button:setPosition(32, 32)
        stage:addChild(button)
        local function hear(name) return function(text, sender, event)
            log = log .. name .. event .. (text == "" and sender == button and "" or "?") .. ";" end end
        button:addHandleOfControlEvent(hear("down"), VLControlEventTouchDown)
        button:addHandleOfControlEvent(hear("up"), VLControlEventTouchUpInside)
    )");
    begin(32, 32);
    end(32, 32);
    EXPECT_EQ(run("result = log"), "down1;up32;");

    run("log = '' button:removeHandleOfControlEvent(VLControlEventTouchDown)");
    begin(32, 32);
    end(60, 60);  // released outside: no up-inside either
    EXPECT_EQ(run("result = log"), "");
}

TEST_F(ExtensionBindingsTest, ScriptDataSourceFillsAndTouchesTheTable)
{
    // The handler under kTableCellSizeAtIndex supplies the cell itself, and the one under
    // kTableCellSizeForIndex the size. A count of 3.7 becomes 3, and three cells of height 40 fill
    // the 120 of the view, so reloadData asks for 0, 1 and 2.
    VLTableView* table = scriptTable(R"(
        log = ""
        view:registerScriptHandler(function(v) return 3.7 end, kNumberOfCellsInTableView)
        view:registerScriptHandler(function(v, idx) return 40, 100 end, kTableCellSizeForIndex)
        view:registerScriptHandler(function(v, idx)
            local cell = v:dequeueCell() or VLTableViewCell:new()
            log = log .. "cell" .. idx .. ";"
            return cell
        end, kTableCellSizeAtIndex)
        local function hear(name) return function(v, cell) log = log .. name .. cell:getIdx() .. ";" end end
        view:registerScriptHandler(hear("touched"), kTableCellTouched)
        view:registerScriptHandler(hear("lit"), kTableCellHighLight)
        view:registerScriptHandler(hear("unlit"), kTableCellUnhighLight)
    )");
    ASSERT_NE(table, nullptr);
    // Made empty: the handlers count from the next reload on.
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(run("result = log"), "");

    run("view:reloadData()");
    EXPECT_EQ(run("result = log"), "cell0;cell1;cell2;");
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    const VLSize size = table->getDataSource()->tableCellSizeForIndex(table, 0);
    EXPECT_EQ(size.width, 100);  // the results arrive last first
    EXPECT_EQ(size.height, 40);

    // The cell under (50, 100) in world coordinates.
    int under = -1;
    // Whether cell 0 sits at the top or the bottom depends on the fill order, so the index is
    // worked out from the positions. With rows at 0, 40 and 80, the one at 80 holds y = 100, as 80
    // <= 100 < 120.
    for (unsigned i = 0; i < 3; ++i) {
        const float y = table->cellAtIndex(i)->getPositionY();
        under = y <= 100 && 100 < y + 40 ? static_cast<int>(i) : under;
    }
    ASSERT_GE(under, 0);
    const std::string n = std::to_string(under);
    // Clears the cell lines left by the reload, so that the touch alone is compared.
    run("log = ''");
    begin(50, 100);
    end(50, 100);
    EXPECT_EQ(run("result = log"), "lit" + n + ";unlit" + n + ";touched" + n + ";");
}

TEST_F(ExtensionBindingsTest, DataSourceAnswersFromWhatTheHandlerReturns)
{
    struct Case {
        const char* returns;
        unsigned cells;
        float width, height;
    };
    // The count takes the first value: 3.7 is cut to 3, while -2, the NaN from 0/0, the text '4'
    // and no value give 0. The size needs two numbers and reads the last as the width, so "100,
    // 40" gives width 40 and height 100, and "2, 'x'" gives a count of 2 but no size.
    const Case cases[] = {
        {"3.7", 3, 0, 0},          {"", 0, 0, 0},    {"-2", 0, 0, 0},     {"'4'", 0, 0, 0},
        {"100, 40", 100, 40, 100}, {"0/0", 0, 0, 0}, {"2, 'x'", 2, 0, 0},
    };
    VLTableView* table = scriptTable("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returns);
        const std::string fn = std::string("function() return ") + c.returns + " end";
        // One function serves the three handlers, and registering again replaces it for the next
        // case. None of the values is a cell, so tableCellAtIndex gives null, and the empty stack
        // at the end shows that the results were popped.
        run("view:registerScriptHandler(" + fn +
            ", kNumberOfCellsInTableView)"
            "view:registerScriptHandler(" +
            fn +
            ", kTableCellSizeForIndex)"
            "view:registerScriptHandler(" +
            fn + ", kTableCellSizeAtIndex)");
        extension::VLTableViewDataSource* source = table->getDataSource();
        EXPECT_EQ(source->numberOfCellsInTableView(table), c.cells);
        const VLSize size = source->tableCellSizeForIndex(table, 1);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(source->tableCellAtIndex(table, 1), nullptr);
        EXPECT_EQ(lua_gettop(L()), 0);
    }
}

TEST_F(ExtensionBindingsTest, ATableThatOutlivesItsEngineAsksNobody)
{
    VLTableView* table = scriptTable("view:registerScriptHandler(function() return 5 end, kNumberOfCellsInTableView)");
    extension::VLTableViewDataSource* source = table->getDataSource();
    ASSERT_EQ(source->numberOfCellsInTableView(table), 5u);
    // The stage still holds the table. From here on the test avoids run and L(), which go through
    // defaultEngine; the null bridge state then shows that the questions made no engine.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    EXPECT_EQ(source->numberOfCellsInTableView(table), 0u);
    EXPECT_EQ(source->tableCellSizeForIndex(table, 0).width, 0);
    // A new engine would have opened the bridge in its new state.
    EXPECT_EQ(VLLuaObjcBridge::getLuaState(), nullptr);
}

TEST_F(ExtensionBindingsTest, AdaptersOutliveTheViewsUserObject)
{
    // The user object is the script's: clearing or replacing it leaves the
    // adapters the views call in place.
    VLTableView* table = scriptTable(R"(
        view:registerScriptHandler(function() return 2 end, kNumberOfCellsInTableView)
        view:registerScriptHandler(function() touched = (touched or 0) + 1 end, kTableCellTouched)
        view:setUserObject(nil)
    )");
    EXPECT_EQ(table->getUserObject(), nullptr);
    // Drains the pool and opens a new one, so an adapter held only by an autorelease would be gone
    // before the calls below.
    VLPoolManager::sharedPoolManager()->pop();
    VLPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(table->getDataSource()->numberOfCellsInTableView(table), 2u);
    table->getDelegate()->tableCellTouched(table, VLTableViewCell::create());
    EXPECT_EQ(run("result = touched"), "1");

    // A second source is the same adapter; one delegate serves every kind.
    extension::VLTableViewDataSource* first = table->getDataSource();
    // setDataSource without an argument must give the same adapter, with its handler still
    // registered, and setDelegate(nil) must not leave the view without a delegate.
    run("view:setDataSource() view:setUserObject(VLNode:create()) view:setDelegate(nil)");
    EXPECT_EQ(table->getDataSource(), first);
    EXPECT_EQ(table->getDataSource()->numberOfCellsInTableView(table), 2u);
    EXPECT_NE(table->getDelegate(), nullptr);

    run(R"(
        scroll = VLScrollView:create(VLSize(50, 50))
        scroll:setContentSize(VLSize(200, 200))
        stage:addChild(scroll)
        scroll:registerScriptHandler(function() scrolled = (scrolled or 0) + 1 end, kScrollViewScroll)
        scroll:setUserObject(nil)
    )");
    VLPoolManager::sharedPoolManager()->pop();
    VLPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(run("scroll:setContentOffset(VLPoint(-5, 0)) result = scrolled"), "1");
}

TEST_F(ExtensionBindingsTest, ScrollHandlersHearTheScroll)
{
    run(R"(
        scroll = VLScrollView:create(VLSize(50, 50))
        scroll:setContentSize(VLSize(200, 200))
        scroll:registerScriptHandler(function(arg) scrolled = "[" .. tostring(arg) .. "]" end, kScrollViewScroll)
        scroll:setContentOffset(VLPoint(-5, 0))
        result = scrolled
    )");
    EXPECT_NE(dynamic_cast<LuaScrollViewDelegate*>(global<VLScrollView>("scroll")->getDelegate()), nullptr);
    // The handler of a plain scroll view gets a text and not the view; a nil would print as [nil].
    // The table's handler below gets the view itself.
    EXPECT_EQ(run("result = scrolled"), "[]");

    // An empty table reports no scrolling, so this one has a cell.
    scriptTable(R"(
        view:registerScriptHandler(function() return 1 end, kNumberOfCellsInTableView)
        view:registerScriptHandler(function() return 10, 10 end, kTableCellSizeForIndex)
        view:registerScriptHandler(function(v) tableScrolled = tolua.type(v) end, kScrollViewScroll)
        view:setContentOffset(VLPoint(0, -5))
    )");
    EXPECT_EQ(run("result = tableScrolled"), "VLTableView");
}

TEST_F(ExtensionBindingsTest, BadArgumentsRaiseTheFunctionsOwnError)
{
    EXPECT_NE(error("VLTableView:create(5)").find("error in function 'create'."), std::string::npos);
    EXPECT_NE(error("VLTableView:create(VLSize(1, 1), 5)").find("error in function 'create'."), std::string::npos);
    run("scroll = VLScrollView:create()");
    // The event constant is left out, which must raise instead of registering the function for
    // some event.
    EXPECT_NE(error("scroll:registerScriptHandler(function() end)").find("error in function 'registerScriptHandler'."),
              std::string::npos);
    EXPECT_NE(error("VLTableView.setDataSource(nil)").find("setDataSource"), std::string::npos);
    // The counterpart to the errors above: a correct call passes, and the new cell carries its own
    // Lua type.
    EXPECT_EQ(error("local c = VLTableViewCell:new() assert(tolua.type(c) == 'VLTableViewCell')"), "ok");
}

}  // namespace
}  // namespace vela::test
