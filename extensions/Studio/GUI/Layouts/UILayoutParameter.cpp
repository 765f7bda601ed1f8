/*
 * Creates and clones the parameters that tell a parent layout how to place a widget. Cloning runs
 * in two virtual steps, first a new object of the same class, then a property copy that each
 * subclass extends after calling its base.
 */
#include "Studio/GUI/Layouts/UILayoutParameter.h"

namespace vela::ui {

namespace {
template <typename T>
T* createAutoreleased()
{
    // Starts with one reference, which the autorelease pool later drops, so a caller that keeps
    // the object must retain it.
    T* parameter = new T();
    parameter->autorelease();
    return parameter;
}
}  // namespace

LayoutParameter* LayoutParameter::create()
{
    return createAutoreleased<LayoutParameter>();
}

LayoutParameter* LayoutParameter::clone()
{
    LayoutParameter* copy = createCloneInstance();
    copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance()
{
    return create();
}

void LayoutParameter::copyProperties(LayoutParameter* model)
{
    margin = model->margin;
}

LinearLayoutParameter* LinearLayoutParameter::create()
{
    return createAutoreleased<LinearLayoutParameter>();
}

LayoutParameter* LinearLayoutParameter::createCloneInstance()
{
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    // A model of another class passes on its margin alone, and the gravity here stays as it was.
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) {
        linearGravity = linear->linearGravity;
    }
}

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    return createAutoreleased<RelativeLayoutParameter>();
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance()
{
    return create();
}

void RelativeLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    // The put flag is left out, so a clone starts as not yet placed.
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        relativeAlign = relative->relativeAlign;
        relativeWidgetName = relative->relativeWidgetName;
        relativeLayoutName = relative->relativeLayoutName;
    }
}

}  // namespace vela::ui
