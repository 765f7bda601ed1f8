/*
 * Builds tagged values through static makers, each of which sets the type and the fields that
 * belong to it, and reads dicts and arrays back by reference. Copies of a value share one
 * container, which stays const.
 */
#include "vela_support/VLLuaValue.h"

namespace vela {

VLLuaValue VLLuaValue::makeInt(int value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeInt;
    v.scalar.intValue = value;
    return v;
}

VLLuaValue VLLuaValue::makeFloat(float value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeFloat;
    v.scalar.floatValue = value;
    return v;
}

VLLuaValue VLLuaValue::makeBoolean(bool value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeBoolean;
    v.scalar.booleanValue = value;
    return v;
}

VLLuaValue VLLuaValue::makeString(const std::string& value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeString;
    v.text = value;
    return v;
}

VLLuaValue VLLuaValue::makeDict(const VLLuaValueDict& value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeDict;
    // The caller's map is copied here, so later changes to it do not show in the value.
    v.dict = std::make_shared<const VLLuaValueDict>(value);
    return v;
}

VLLuaValue VLLuaValue::makeArray(const VLLuaValueArray& value)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeArray;
    v.array = std::make_shared<const VLLuaValueArray>(value);
    return v;
}

VLLuaValue VLLuaValue::makeVLObject(VLObject* object, const char* typeName)
{
    VLLuaValue v;
    v.type = VLLuaValueTypeVLObject;
    v.object = object;
    // A null name gets a default, since std::string cannot be assigned from a null pointer.
    v.text = typeName ? typeName : "VLObject";
    return v;
}

const VLLuaValueDict& VLLuaValue::dictValue() const
{
    // Static, so that the returned reference stays valid after the call.
    static const VLLuaValueDict empty;
    return dict ? *dict : empty;
}

const VLLuaValueArray& VLLuaValue::arrayValue() const
{
    static const VLLuaValueArray empty;
    return array ? *array : empty;
}

}  // namespace vela
