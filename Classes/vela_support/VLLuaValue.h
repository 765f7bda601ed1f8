#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

namespace vela {

class VLObject;
class VLLuaValue;

typedef std::map<std::string, VLLuaValue> VLLuaValueDict;
typedef std::list<VLLuaValue> VLLuaValueArray;

// The kinds of VLLuaValue, in the order of their tag values.
enum VLLuaValueType {
    VLLuaValueTypeInt = 0,
    VLLuaValueTypeFloat = 1,
    VLLuaValueTypeBoolean = 2,
    VLLuaValueTypeString = 3,
    VLLuaValueTypeDict = 4,
    VLLuaValueTypeArray = 5,
    VLLuaValueTypeVLObject = 6,
};

// One value that native code pushes as one Lua value (VLLuaStack::pushVLLuaValue).
// An engine object is held unretained, with the script class it is pushed as.
class VLLuaValue {
public:
    // The integer 0.
    VLLuaValue() = default;
    static VLLuaValue makeInt(int value);
    static VLLuaValue makeFloat(float value);
    static VLLuaValue makeBoolean(bool value);
    static VLLuaValue makeString(const std::string& value);
    static VLLuaValue makeDict(const VLLuaValueDict& value);
    static VLLuaValue makeArray(const VLLuaValueArray& value);
    static VLLuaValue makeVLObject(VLObject* object, const char* typeName);

    VLLuaValueType getType() const { return type; }
    int intValue() const { return scalar.intValue; }
    float floatValue() const { return scalar.floatValue; }
    bool booleanValue() const { return scalar.booleanValue; }
    // Empty for a value of another kind.
    const std::string& stringValue() const { return text; }
    const VLLuaValueDict& dictValue() const;
    const VLLuaValueArray& arrayValue() const;
    VLObject* vlobjectValue() const { return object; }
    const std::string& getVLObjectTypename() const { return text; }

private:
    VLLuaValueType type = VLLuaValueTypeInt;
    union {
        int intValue;
        float floatValue;
        bool booleanValue;
    } scalar = {0};
    // The string, or the object's type name.
    std::string text;
    std::shared_ptr<const VLLuaValueDict> dict;
    std::shared_ptr<const VLLuaValueArray> array;
    VLObject* object = nullptr;
};

}  // namespace vela
