/*
 * Connects scroll views and table views with handler functions written in Lua. The delegate and
 * data-source classes turn native callbacks into script events: a plain scroll view's handler is
 * run directly by the script engine, while table events go to the installed VLLuaEngine by kind,
 * and queries get their answers back in a VLArray. The binding functions in the second half check
 * their arguments, attach the shared adapters to a view and store handlers on it.
 * register_all_vela_extension_manual puts them into the class tables, which have to exist by then.
 */
#include "vela_support/lua_vela_extensions_manual.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "vela_support/LuaBindingSupport.h"
#include "vela_support/VLLuaEngine.h"

extern "C" {
#include <lauxlib.h>
}

#include <climits>

namespace vela {

using extension::VLScrollView;
using extension::VLTableView;
using extension::VLTableViewCell;

namespace {

void scriptEvent(VLScrollView* view, int kind)
{
    // A handler of 0 means that none is registered for this kind.
    const int handler = view ? view->getScriptHandler(kind) : 0;
    VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine();
    if (handler && engine) {
        engine->executeEvent(handler, "", nullptr, nullptr);
    }
}

// The table's handler for kind on the installed Lua engine; nothing without
// one, so that a table that outlived its engine builds no new one.
void tableViewEvent(int kind, VLTableView* table, void* value, VLArray* results = nullptr)
{
    if (VLLuaEngine* engine = VLLuaEngine::installed()) {
        engine->executeTableViewEvent(kind, table, value, results);
    }
}

void tableEvent(int kind, VLScrollView* view, VLTableViewCell* cell = nullptr)
{
    // A plain scroll view that happens to use this delegate is not a table.
    auto* table = dynamic_cast<VLTableView*>(view);
    // The cast also yields null for a null view, so both cases end here without an event.
    if (table) {
        tableViewEvent(kind, table, cell);
    }
}

void cellEvent(int kind, VLTableView* table, VLTableViewCell* cell)
{
    // Unlike in tableEvent, where scroll events carry no cell, an event without its cell is
    // dropped.
    if (table && cell) {
        tableViewEvent(kind, table, cell);
    }
}

// The results of a data-source query, last result first.
VLArray* ask(int kind, VLTableView* table, unsigned int* idx)
{
    // Without an installed engine the array stays empty, so callers must treat missing results as
    // a normal case.
    VLArray* results = VLArray::create();
    tableViewEvent(kind, table, idx, results);
    return results;
}

VLDouble* numberAt(VLArray* results, unsigned int i)
{
    // Null for a missing result as well as for one that is not a number, which lets the callers
    // fall back on one test.
    return i < results->count() ? dynamic_cast<VLDouble*>(results->objectAtIndex(i)) : nullptr;
}

}  // namespace

void LuaScrollViewDelegate::scrollViewDidScroll(VLScrollView* view)
{
    scriptEvent(view, extension::kScrollViewScroll);
}

void LuaScrollViewDelegate::scrollViewDidZoom(VLScrollView* view)
{
    scriptEvent(view, extension::kScrollViewZoom);
}

VLSize LUA_TableViewDataSource::tableCellSizeForIndex(VLTableView* table, unsigned int idx)
{
    // As the last result comes first, the handler returns the height and then the width: "return
    // 60, 320" makes a cell 320 wide and 60 high.
    VLArray* results = ask(extension::kTableCellSizeForIndex, table, &idx);
    VLDouble* width = numberAt(results, 0);
    VLDouble* height = numberAt(results, 1);
    // Exactly two numbers are accepted; one, three or a value of another type give a zero size.
    if (results->count() != 2 || !width || !height) {
        return VLSizeZero;
    }
    return VLSize(static_cast<float>(width->getValue()), static_cast<float>(height->getValue()));
}

VLTableViewCell* LUA_TableViewDataSource::tableCellAtIndex(VLTableView* table, unsigned int idx)
{
    // This kind asks for the cell itself, while kTableCellSizeForIndex asks for its size. The
    // handler's last result is used, and anything but a VLTableViewCell counts as no cell.
    VLArray* results = ask(extension::kTableCellSizeAtIndex, table, &idx);
    return results->count() ? dynamic_cast<VLTableViewCell*>(results->objectAtIndex(0)) : nullptr;
}

unsigned int LUA_TableViewDataSource::numberOfCellsInTableView(VLTableView* table)
{
    // The question concerns the whole table, so no index is passed.
    VLDouble* count = numberAt(ask(extension::kNumberOfCellsInTableView, table, nullptr), 0);
    // Negative and NaN counts are no cells; the conversion is undefined for them.
    if (!count || !(count->getValue() >= 0)) {
        return 0;
    }
    // Fractions are cut off, so 3.7 gives 3. Values from UINT_MAX up are capped because converting
    // a double that does not fit is undefined.
    return count->getValue() >= static_cast<double>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(count->getValue());
}

void LUA_TableViewDelegate::scrollViewDidScroll(VLScrollView* view)
{
    tableEvent(extension::kScrollViewScroll, view);
}

void LUA_TableViewDelegate::scrollViewDidZoom(VLScrollView* view)
{
    tableEvent(extension::kScrollViewZoom, view);
}

void LUA_TableViewDelegate::tableCellTouched(VLTableView* table, VLTableViewCell* cell)
{
    cellEvent(extension::kTableCellTouched, table, cell);
}

void LUA_TableViewDelegate::tableCellHighlight(VLTableView* table, VLTableViewCell* cell)
{
    cellEvent(extension::kTableCellHighLight, table, cell);
}

void LUA_TableViewDelegate::tableCellUnhighlight(VLTableView* table, VLTableViewCell* cell)
{
    cellEvent(extension::kTableCellUnhighLight, table, cell);
}

void LUA_TableViewDelegate::tableCellWillRecycle(VLTableView* table, VLTableViewCell* cell)
{
    cellEvent(extension::kTableCellWillRecycle, table, cell);
}

namespace {

void raiseArgumentError(lua_State* L, const char* name, tolua_Error* error)
{
    // The leading "#f" makes tolua_error add the number of the offending argument with its
    // expected and actual type, taken from error.
    lua_pushfstring(L, "#ferror in function '%s'.", name);
    tolua_error(L, lua_tostring(L, -1), error);
}

// The object at 1 of class T; a null one raises the binding's self error.
template <typename T>
T* self(lua_State* L, const char* name)
{
    // Needed after the type check, because tolua_isusertype lets nil pass and a userdata can hold
    // a null pointer.
    auto* object = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (!object) {
        lua_pushfstring(L, "invalid 'self' in function '%s'", name);
        tolua_error(L, lua_tostring(L, -1), nullptr);
    }
    return object;
}

// (view of className, function, kind, nothing more).
bool matchesHandlerArguments(lua_State* L, const char* className, tolua_Error* error)
{
    // The checks stop at the first that fails, so error describes that argument. A fourth argument
    // is refused.
    return tolua_isusertype(L, 1, className, 0, error) && toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, error) &&
           vela_isnumber<int>(L, 3, 0, error) && tolua_isnoobj(L, 4, error);
}

// Stands in for setDelegate on both view classes, so that a script calling it cannot displace the
// adapter that delivers its events.
int doNothing(lua_State*)
{
    return 0;
}

// The adapters hold no state (the handlers are the view's), so each kind
// has one for the whole process: no script can free one that a view uses,
// and the views' user objects stay the scripts' own.
template <typename Adapter>
Adapter* sharedAdapter()
{
    // Each Adapter type has its own static, created on first use and never deleted, so the
    // pointers held by views stay valid until the process ends.
    static Adapter* const adapter = new Adapter();
    return adapter;
}

int scrollViewRegisterScriptHandler(lua_State* L)
{
    tolua_Error error;
    if (!matchesHandlerArguments(L, "VLScrollView", &error)) {
        raiseArgumentError(L, "registerScriptHandler", &error);
        return 0;
    }
    auto* view = self<VLScrollView>(L, "registerScriptHandler");
    if (!view) {
        return 0;
    }
    // A delegate that is already set is kept.
    if (!view->getDelegate()) {
        view->setDelegate(sharedAdapter<LuaScrollViewDelegate>());
    }
    const int kind = static_cast<int>(tolua_tonumber(L, 3, 0));
    // The reference to the Lua function is taken only after all checks, so a refused call leaves
    // none behind.
    view->registerScriptHandler(toluafix_ref_function(L, 2, 0), kind);
    return 0;
}

int tableViewRegisterScriptHandler(lua_State* L)
{
    tolua_Error error;
    if (!matchesHandlerArguments(L, "VLTableView", &error)) {
        raiseArgumentError(L, "registerScriptHandler", &error);
        return 0;
    }
    auto* table = self<VLTableView>(L, "registerScriptHandler");
    if (!table) {
        return 0;
    }
    if (!table->getDelegate()) {
        // This adapter sends scroll and cell events to the table's own handlers, which the one for
        // plain scroll views does not do for cells.
        table->setDelegate(sharedAdapter<LUA_TableViewDelegate>());
    }
    const int kind = static_cast<int>(tolua_tonumber(L, 3, 0));
    table->registerScriptHandler(toluafix_ref_function(L, 2, 0), kind);
    return 0;
}

int tableViewSetDataSource(lua_State* L)
{
    tolua_Error error;
    // The data source is always the shared adapter, which asks the table's handlers, so the script
    // may not pass one.
    if (!tolua_isusertype(L, 1, "VLTableView", 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        raiseArgumentError(L, "setDataSource", &error);
        return 0;
    }
    auto* table = self<VLTableView>(L, "setDataSource");
    if (!table) {
        return 0;
    }
    table->setDataSource(sharedAdapter<LUA_TableViewDataSource>());
    return 0;
}

int tableViewCreate(lua_State* L)
{
    tolua_Error error;
    // Argument 1 is the class table, not an instance. The nil test on the size is needed because
    // nil passes tolua_isusertype and the size is dereferenced below.
    const bool sized = tolua_isusertable(L, 1, "VLTableView", 0, &error) && !tolua_isvaluenil(L, 2, &error) &&
                       tolua_isusertype(L, 2, "VLSize", 0, &error);
    const bool plain = sized && tolua_isnoobj(L, 3, &error);
    // Either the size stands alone, or one container node follows it. The container may be nil,
    // which means the same as leaving it out.
    if (!plain && !(sized && tolua_isusertype(L, 3, "VLNode", 0, &error) && tolua_isnoobj(L, 4, &error))) {
        raiseArgumentError(L, "create", &error);
        return 0;
    }
    const VLSize size = *static_cast<VLSize*>(tolua_tousertype(L, 2, nullptr));
    auto* container = plain ? nullptr : static_cast<VLNode*>(tolua_tousertype(L, 3, nullptr));
    VLTableView* table = VLTableView::create(sharedAdapter<LUA_TableViewDataSource>(), size, container);
    if (!table) {
        return 0;
    }
    // A script can register handlers only once create has returned the table, so this reload
    // cannot reach them.
    table->reloadData();
    vela_push_object<VLTableView>(L, table, "VLTableView");
    return 1;
}

int tableViewCellNew(lua_State* L)
{
    tolua_Error error;
    if (!tolua_isusertable(L, 1, "VLTableViewCell", 0, &error) || !tolua_isnoobj(L, 2, &error)) {
        raiseArgumentError(L, "new", &error);
        return 0;
    }
    vela_push_object<VLTableViewCell>(L, VLTableViewCell::create(), "VLTableViewCell");
    return 1;
}

// Sets class.name = fn for each pair, when the class table exists.
void extend(lua_State* L, const char* className, std::initializer_list<std::pair<const char*, lua_CFunction>> fns)
{
    // The class tables are metatables kept in the registry by name. A class that is not registered
    // gives nil, which is skipped and popped like a table.
    luaL_getmetatable(L, className);
    if (lua_istable(L, -1)) {
        for (const auto& [name, fn] : fns) {
            lua_pushstring(L, name);
            lua_pushcfunction(L, fn);
            // Replaces a function of the same name, and does so raw so that the class table's own
            // __newindex does not run.
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

}  // namespace
}  // namespace vela

int register_all_vela_extension_manual(lua_State* L)
{
    using namespace vela;
    extend(L, "VLScrollView", {{"setDelegate", doNothing}, {"registerScriptHandler", scrollViewRegisterScriptHandler}});
    extend(L, "VLTableView",
           {{"setDelegate", doNothing},
            {"setDataSource", tableViewSetDataSource},
            {"create", tableViewCreate},
            {"registerScriptHandler", tableViewRegisterScriptHandler}});
    extend(L, "VLTableViewCell", {{"new", tableViewCellNew}});
    return 0;
}
