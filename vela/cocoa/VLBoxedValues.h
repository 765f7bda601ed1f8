#pragma once

#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLObject.h"

namespace vela {

// An immutable number or flag boxed as an object, for notification payloads
// and data trees. Not copyable (copy() is null); equal by identity.
template <typename Derived, typename T>
class VLBoxedValue : public VLObject {
public:
    explicit VLBoxedValue(T value) : value(value) {}

    // Autoreleased.
    static Derived* create(T value)
    {
        Derived* boxed = new Derived(value);
        boxed->autorelease();
        return boxed;
    }

    T getValue() const { return value; }

    void acceptVisitor(VLDataVisitor& visitor) override { visitor.visit(static_cast<const Derived*>(this)); }

private:
    const T value;
};

class VLInteger : public VLBoxedValue<VLInteger, int> {
public:
    using VLBoxedValue::VLBoxedValue;
};

class VLFloat : public VLBoxedValue<VLFloat, float> {
public:
    using VLBoxedValue::VLBoxedValue;
};

class VLDouble : public VLBoxedValue<VLDouble, double> {
public:
    using VLBoxedValue::VLBoxedValue;
};

class VLBool : public VLBoxedValue<VLBool, bool> {
public:
    using VLBoxedValue::VLBoxedValue;
};

}  // namespace vela
