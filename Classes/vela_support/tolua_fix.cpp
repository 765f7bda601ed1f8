#include "vela_support/tolua_fix.h"

#include "GUI/VLControlExtension/VLControl.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIRichText.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "label_nodes/VLLabelProtocol.h"
#include "label_nodes/VLLabelTTF.h"
#include "menu_nodes/VLMenuItem.h"
#include "misc_nodes/VLRenderTexture.h"
#include "platform/VLCommon.h"
#include "textures/VLTexture2D.h"
#include "vela_support/VLLuaLimits.h"
#include "vela_support/VLLuaScriptGuards.h"

#include <cstring>

namespace {

const char* const kPtrMapping = "toluafix_refid_ptr_mapping";
const char* const kTypeMapping = "toluafix_refid_type_mapping";
const char* const kFunctionMapping = "toluafix_refid_function_mapping";
const char* const kValueRoot = "tolua_value_root";
const char* const kChargeMapping = "vela_object_charges";

int s_function_ref_id = 0;

void newRegistryTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes registry[key].
void pushRegistryTable(lua_State* L, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Pushes the value root, creating it on first use.
void pushValueRoot(lua_State* L)
{
    pushRegistryTable(L, kValueRoot);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, kValueRoot);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

// Pushes the ubox table that holds the script objects of `typeName`: the
// class's own, else the global one.
void pushUbox(lua_State* L, const char* typeName)
{
    luaL_getmetatable(L, typeName);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1)) {
            return;
        }
    }
    lua_pop(L, 1);
    pushRegistryTable(L, "tolua_ubox");
}

size_t texturePixelBytes(vela::VLTexture2D* texture)
{
    if (!texture) {
        return 0;
    }
    return size_t{texture->getPixelsWide()} * texture->getPixelsHigh() * texture->bitsPerPixelForFormat() / 8;
}

size_t heldBytes(vela::VLObject* object);

// How deep a control's own labels lie below it (a rich text's lines sit in a
// container).
constexpr int kControlDepth = 2;

// What the labels among the children of node, and theirs down to depth, hold:
// all of the node's children (a widget answers only its child widgets).
size_t labelsBelow(vela::VLNode* node, int depth)
{
    size_t bytes = 0;
    vela::VLArray* children = node->vela::VLNode::getChildren();
    for (unsigned int i = 0; depth > 0 && children && i < children->count(); ++i) {
        auto* child = static_cast<vela::VLNode*>(children->objectAtIndex(i));
        bytes += dynamic_cast<vela::VLLabelProtocol*>(child) ? heldBytes(child) : labelsBelow(child, depth - 1);
    }
    return bytes;
}

// What an object holds of its own that grows with what scripts give it:
// text (a label's, a text widget's), elements, the pixels of a texture it
// made (a label's, a canvas's).
// Other textures, the cache's among them, are shared and not counted.
size_t heldBytes(vela::VLObject* object)
{
    using namespace vela;
    if (auto* text = dynamic_cast<VLString*>(object)) {
        return text->length();
    }
    if (auto* array = dynamic_cast<VLArray*>(object)) {
        return size_t{array->capacity()} * sizeof(VLObject*);
    }
    if (auto* dictionary = dynamic_cast<VLDictionary*>(object)) {
        size_t bytes = 0;
        for (VLDictElement* element : *dictionary) {
            bytes += sizeof(VLDictElement) + std::strlen(element->getStrKey());
        }
        return bytes;
    }
    if (auto* label = dynamic_cast<VLLabelProtocol*>(object)) {
        auto* drawn = dynamic_cast<VLLabelTTF*>(object);
        return std::strlen(label->getString()) + (drawn ? texturePixelBytes(drawn->getTexture()) : 0);
    }
    // A control holds what it shows in labels it made for itself, its
    // children: a menu item's, a button's titles, an edit box's text and
    // place-holder, a rich text's lines (made at its next draw).
    if (dynamic_cast<VLMenuItem*>(object) || dynamic_cast<extension::VLControl*>(object) ||
        dynamic_cast<ui::Button*>(object) || dynamic_cast<ui::RichText*>(object)) {
        return labelsBelow(static_cast<VLNode*>(object), kControlDepth);
    }
    if (auto* element = dynamic_cast<ui::RichElementText*>(object)) {
        return element->getText().size();
    }
    // A text widget holds its text in the label that draws it.
    if (auto* widget = dynamic_cast<ui::Widget*>(object)) {
        VLNode* renderer = widget->getVirtualRenderer();
        return renderer && renderer != widget ? heldBytes(renderer) : 0;
    }
    if (auto* canvas = dynamic_cast<VLRenderTexture*>(object)) {
        return canvas->getSprite() ? texturePixelBytes(canvas->getSprite()->getTexture()) : 0;
    }
    return 0;
}

// Sets the charge of the object recorded as id to bytes.
void setCharge(lua_State* L, int id, size_t bytes)
{
    vela::VLLuaLimits* limits = vela::VLLuaLimits::of(L);
    if (!limits) {
        return;
    }
    pushRegistryTable(L, kChargeMapping);
    lua_rawgeti(L, -1, id);
    const size_t before = static_cast<size_t>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    if (bytes != before) {
        // The record first: a write the memory limit refuses leaves no charge
        // that nothing records.
        lua_pushnumber(L, static_cast<lua_Number>(bytes));
        lua_rawseti(L, -2, id);
        limits->refundObject(before);
        limits->chargeObject(bytes);
    }
    lua_pop(L, 1);
}

size_t chargeOf(lua_State* L, int id)
{
    pushRegistryTable(L, kChargeMapping);
    lua_rawgeti(L, -1, id);
    const size_t bytes = static_cast<size_t>(lua_tonumber(L, -1));
    lua_pop(L, 2);
    return bytes;
}

// Brings the charge of the object recorded as id to what it holds now.
void charge(lua_State* L, vela::VLObject* object, int id)
{
    setCharge(L, id, vela::VLLuaLimits::kObjectCharge + heldBytes(object));
}

// Whether this state recorded the object.
bool isRecorded(lua_State* L, const vela::VLObject* object)
{
    if (object->scriptId == 0) {
        return false;
    }
    pushRegistryTable(L, kPtrMapping);
    lua_rawgeti(L, -1, object->scriptId);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 2);
    return known;
}

void refund(lua_State* L, int id)
{
    pushRegistryTable(L, kChargeMapping);
    lua_rawgeti(L, -1, id);
    if (vela::VLLuaLimits* limits = vela::VLLuaLimits::of(L)) {
        limits->refundObject(static_cast<size_t>(lua_tonumber(L, -1)));
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, -2, id);
    lua_pop(L, 1);
}

}  // namespace

void toluafix_open(lua_State* L)
{
    newRegistryTable(L, kPtrMapping);
    newRegistryTable(L, kTypeMapping);
    newRegistryTable(L, kFunctionMapping);
    newRegistryTable(L, kChargeMapping);
}

int toluafix_pushusertype_ccobject(lua_State* L, int refid, int* luaRefField, void* object, const char* typeName)
{
    if (!object || !luaRefField) {
        lua_pushnil(L);
        return -1;
    }
    // The binding runtime pushes nothing for a class it does not know, which
    // would shift every later argument: such objects go as VLObject.
    luaL_getmetatable(L, typeName);
    const bool knownClass = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!knownClass) {
        ::vela::VLLog("[LUA ERROR] no script class %s, pushed as VLObject", typeName ? typeName : "(null)");
        typeName = "VLObject";
    }
    if (*luaRefField == 0) {
        *luaRefField = refid;
    }
    // Recorded per state: an object first pushed into an earlier state must
    // still be cleared from this one when it dies.
    const int id = *luaRefField;
    pushRegistryTable(L, kPtrMapping);
    lua_rawgeti(L, -1, id);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known) {
        lua_pushlightuserdata(L, object);
        lua_rawseti(L, -2, id);
        pushRegistryTable(L, kTypeMapping);
        lua_pushstring(L, typeName);
        lua_rawseti(L, -2, id);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Counted against the state's memory limit for as long as it lives, by
    // what it holds each time it comes back to scripts.
    charge(L, static_cast<vela::VLObject*>(object), id);

    tolua_pushusertype(L, object, typeName);
    if (lua_isnil(L, -1)) {
        return 0;
    }
    // The value root keeps the script object as long as the native one lives.
    pushValueRoot(L);
    lua_pushlightuserdata(L, object);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

int toluafix_remove_ccobject_by_refid(lua_State* L, int refid)
{
    if (refid == 0) {
        return -1;
    }
    const int top = lua_gettop(L);
    pushRegistryTable(L, kPtrMapping);
    lua_rawgeti(L, -1, refid);
    if (lua_isnil(L, -1)) {
        lua_settop(L, top);
        return -2;
    }
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, -2, refid);
    lua_pop(L, 1);
    refund(L, refid);
    // Whatever freed it, no retain of the scripts outlives it.
    vela::VLLuaScriptGuards::forgetRetains(L, ptr);

    pushRegistryTable(L, kTypeMapping);
    lua_rawgeti(L, -1, refid);
    if (!lua_isstring(L, -1)) {
        ::vela::VLLog("[LUA ERROR] remove VLObject with NULL type, refid: %d, ptr: %p", refid, ptr);
        lua_settop(L, top);
        return -1;
    }
    const char* typeName = lua_tostring(L, -1);
    lua_pushnil(L);
    lua_rawseti(L, -3, refid);
    // stack: types typeName

    pushValueRoot(L);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    pushUbox(L, typeName);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    // stack: types typeName ubox ud
    if (lua_isnil(L, -1)) {
        lua_settop(L, top);
        return -3;
    }
    if (!lua_isuserdata(L, -1)) {
        ::vela::VLLog("[LUA ERROR] remove VLObject with NULL userdata, refid: %d, ptr: %p, type: %s", refid, ptr,
                      typeName);
        lua_settop(L, top);
        return -1;
    }
    // No per-object script field survives the object.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
    lua_pop(L, 1);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_settop(L, top);
    return 0;
}

void toluafix_recharge_ccobject(lua_State* L, vela::VLObject* object)
{
    if (object && isRecorded(L, object)) {
        charge(L, object, object->scriptId);
    }
}

void toluafix_charge_ccobject(lua_State* L, vela::VLObject* object, size_t bytes)
{
    if (object && isRecorded(L, object)) {
        setCharge(L, object->scriptId, chargeOf(L, object->scriptId) + bytes);
    }
}

int toluafix_ref_function(lua_State* L, int index, int)
{
    if (!lua_isfunction(L, index)) {
        return 0;
    }
    const int absIndex = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    ++s_function_ref_id;
    pushRegistryTable(L, kFunctionMapping);
    lua_pushvalue(L, absIndex);
    lua_rawseti(L, -2, s_function_ref_id);
    lua_pop(L, 1);
    return s_function_ref_id;
}

void toluafix_get_function_by_refid(lua_State* L, int handler)
{
    pushRegistryTable(L, kFunctionMapping);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, -1, handler);
    lua_remove(L, -2);
}

void toluafix_remove_function_by_refid(lua_State* L, int handler)
{
    pushRegistryTable(L, kFunctionMapping);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_rawseti(L, -2, handler);
    }
    lua_pop(L, 1);
}

void toluafix_remove_all_functions(lua_State* L)
{
    newRegistryTable(L, kFunctionMapping);
}

int toluafix_isfunction(lua_State* L, int index, const char*, int, tolua_Error* error)
{
    const int count = index < 0 ? -index : index;
    if (lua_gettop(L) >= count && lua_isfunction(L, index)) {
        return 1;
    }
    error->index = index;
    error->array = 0;
    error->type = "[not function]";
    return 0;
}

int toluafix_last_function_refid()
{
    return s_function_ref_id;
}
