#pragma once

#include "Studio/GUI/Layouts/UILayoutDefine.h"
#include "cocoa/VLObject.h"

#include <string>

namespace vela::ui {

enum LayoutParameterType {
    LAYOUT_PARAMETER_NONE = 0,
    LAYOUT_PARAMETER_LINEAR = 1,
    LAYOUT_PARAMETER_RELATIVE = 2,
};

// Where a linear layout puts a child across its direction.
enum LinearGravity {
    LINEAR_GRAVITY_NONE = 0,
    LINEAR_GRAVITY_LEFT = 1,
    LINEAR_GRAVITY_TOP = 2,
    LINEAR_GRAVITY_RIGHT = 3,
    LINEAR_GRAVITY_BOTTOM = 4,
    LINEAR_GRAVITY_CENTER_VERTICAL = 5,
    LINEAR_GRAVITY_CENTER_HORIZONTAL = 6,
};

// Where a relative layout puts a child: against the parent (1 to 9) or
// against the sibling named by its relative-to name (10 to 21).
enum RelativeAlign {
    RELATIVE_ALIGN_NONE = 0,
    RELATIVE_ALIGN_PARENT_TOP_LEFT = 1,
    RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL = 2,
    RELATIVE_ALIGN_PARENT_TOP_RIGHT = 3,
    RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL = 4,
    RELATIVE_CENTER_IN_PARENT = 5,
    RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL = 6,
    RELATIVE_ALIGN_PARENT_LEFT_BOTTOM = 7,
    RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL = 8,
    RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM = 9,
    RELATIVE_LOCATION_ABOVE_LEFTALIGN = 10,
    RELATIVE_LOCATION_ABOVE_CENTER = 11,
    RELATIVE_LOCATION_ABOVE_RIGHTALIGN = 12,
    RELATIVE_LOCATION_LEFT_OF_TOPALIGN = 13,
    RELATIVE_LOCATION_LEFT_OF_CENTER = 14,
    RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN = 15,
    RELATIVE_LOCATION_RIGHT_OF_TOPALIGN = 16,
    RELATIVE_LOCATION_RIGHT_OF_CENTER = 17,
    RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN = 18,
    RELATIVE_LOCATION_BELOW_LEFTALIGN = 19,
    RELATIVE_LOCATION_BELOW_CENTER = 20,
    RELATIVE_LOCATION_BELOW_RIGHTALIGN = 21,
};

// How a parent layout places a widget: a margin for every kind of layout;
// the subclasses add what the linear and the relative layouts read.
class LayoutParameter : public VLObject {
public:
    static LayoutParameter* create();

    void setMargin(const Margin& newMargin) { margin = newMargin; }
    const Margin& getMargin() const { return margin; }
    LayoutParameterType getLayoutType() const { return layoutParameterType; }

    // A new parameter of the same class with the same properties (autoreleased).
    LayoutParameter* clone();
    virtual LayoutParameter* createCloneInstance();
    virtual void copyProperties(LayoutParameter* model);

    explicit LayoutParameter(LayoutParameterType type = LAYOUT_PARAMETER_NONE) : layoutParameterType(type) {}

protected:
    Margin margin;
    LayoutParameterType layoutParameterType;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { linearGravity = gravity; }
    LinearGravity getGravity() const { return linearGravity; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

    LinearLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_LINEAR) {}

protected:
    LinearGravity linearGravity = LINEAR_GRAVITY_NONE;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { relativeAlign = align; }
    RelativeAlign getAlign() const { return relativeAlign; }
    void setRelativeToWidgetName(const char* name) { relativeWidgetName = name ? name : ""; }
    const char* getRelativeToWidgetName() const { return relativeWidgetName.c_str(); }
    // The name siblings refer to this widget by (not the widget's own name).
    void setRelativeName(const char* name) { relativeLayoutName = name ? name : ""; }
    const char* getRelativeName() const { return relativeLayoutName.c_str(); }
    // Set and cleared by the relative layout while it places its children.
    void setPut(bool newPut) { put = newPut; }
    bool isPut() const { return put; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

    RelativeLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_RELATIVE) {}

protected:
    RelativeAlign relativeAlign = RELATIVE_ALIGN_NONE;
    std::string relativeWidgetName;
    std::string relativeLayoutName;
    bool put = false;
};

}  // namespace vela::ui
