#pragma once

#include "GUI/VLScrollView/VLTableView.h"
#include "cocoa/VLObject.h"

extern "C" {
#include <lua.h>
}

// Script adapters of the scroll and table views. Each turns the view's
// native callbacks into calls of the script handlers that the view holds per
// event kind (VLScrollView::getScriptHandler); a kind without a handler gets
// no call and, for the data source, an empty answer. They hold no state, so
// one of each serves every view for the life of the process, and no script
// can free one that a view still calls. Main thread only.
namespace vela {

// Scroll and zoom: the handler gets one argument, the empty string.
class LuaScrollViewDelegate : public VLObject, public extension::VLScrollViewDelegate {
public:
    void scrollViewDidScroll(extension::VLScrollView* view) override;
    void scrollViewDidZoom(extension::VLScrollView* view) override;
};

// Cell size (two results: height first, width second), cell at an index and
// cell count, asked of the view's handlers on the installed Lua engine (with
// none, the answers are empty: a zero size, no cell, no cells).
class LUA_TableViewDataSource : public VLObject, public extension::VLTableViewDataSource {
public:
    VLSize tableCellSizeForIndex(extension::VLTableView* table, unsigned int idx) override;
    extension::VLTableViewCell* tableCellAtIndex(extension::VLTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(extension::VLTableView* table) override;
};

// Scrolling, zooming and the cell events, reported to the view's handlers on
// the installed Lua engine (with none, to nobody).
class LUA_TableViewDelegate : public VLObject, public extension::VLTableViewDelegate {
public:
    void scrollViewDidScroll(extension::VLScrollView* view) override;
    void scrollViewDidZoom(extension::VLScrollView* view) override;
    void tableCellTouched(extension::VLTableView* table, extension::VLTableViewCell* cell) override;
    void tableCellHighlight(extension::VLTableView* table, extension::VLTableViewCell* cell) override;
    void tableCellUnhighlight(extension::VLTableView* table, extension::VLTableViewCell* cell) override;
    void tableCellWillRecycle(extension::VLTableView* table, extension::VLTableViewCell* cell) override;
};

}  // namespace vela

// VLScrollView:registerScriptHandler(function, kind), VLTableView.create(size
// [, container]), VLTableView:setDataSource(), VLTableView:registerScriptHandler
// (function, kind), VLTableViewCell:new(); the views' setDelegate does
// nothing. A class whose table does not exist gets nothing.
int register_all_vela_extension_manual(lua_State* L);
