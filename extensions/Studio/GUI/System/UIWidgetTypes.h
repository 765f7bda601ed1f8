#pragma once

namespace vela::extension {
class ObjectFactory;
}

namespace vela::ui {

// Registers the creator of every widget class with the factory under the
// class names that exported files write. The factory calls it once when it
// is made: the widgets live in a static archive, whose members (and their
// `Type` records) a program that names no widget class would not link.
void registerWidgetTypes(extension::ObjectFactory* factory);

}  // namespace vela::ui
