/*
 * Turns a tree of objects into text by double dispatch, with fallbacks for visitors that handle
 * only some types. Scalars append their text straight to result. Containers go through
 * appendContainer, which raises the indent, lets a walk hand over prefixes and elements, and then
 * restores the indent. Each element is rendered by a fresh printer in appendElement and its text
 * is joined to the parent's. Text accumulates across visits until clear is called, which leaves
 * the indent level alone.
 */
#include "cocoa/VLDataVisitor.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLSet.h"
#include "cocoa/VLString.h"

#include <cstdio>

namespace vela {

namespace {
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    // snprintf limits the text to 63 characters plus the terminator. The longest finite float
    // under %f needs 47: a sign, 39 digits, the point and 6 decimals.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, args...);
    return buffer;
}
}  // namespace

void VLDataVisitor::visit(const VLBool* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLInteger* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLFloat* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLDouble* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLString* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLArray* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLDictionary* p)
{
    visitObject(p);
}
void VLDataVisitor::visit(const VLSet* p)
{
    visitObject(p);
}

VLPrettyPrinter::VLPrettyPrinter(int indentLevel)
{
    setIndentLevel(indentLevel);
}

void VLPrettyPrinter::clear()
{
    result.clear();
}

std::string VLPrettyPrinter::getResult()
{
    return result;
}

void VLPrettyPrinter::setIndentLevel(int level)
{
    // A negative level is stored as given but yields no tabs.
    indentLevel = level;
    indentText.assign(level > 0 ? level : 0, '\t');
}

void VLPrettyPrinter::visitObject(const VLObject* p)
{
    result += format("%p", static_cast<const void*>(p));
}

void VLPrettyPrinter::visit(const VLBool* p)
{
    result += p->getValue() ? "true" : "false";
}

void VLPrettyPrinter::visit(const VLInteger* p)
{
    result += format("%d", p->getValue());
}

void VLPrettyPrinter::visit(const VLFloat* p)
{
    result += format("%f", static_cast<double>(p->getValue()));
}

void VLPrettyPrinter::visit(const VLDouble* p)
{
    result += format("%lf", p->getValue());
}

void VLPrettyPrinter::visit(const VLString* p)
{
    result += p->getCString();
}

void VLPrettyPrinter::appendElement(const std::string& prefix, VLObject* element)
{
    result += prefix;
    // The inner printer starts at the already raised level, so a nested container can change its
    // own indent without touching this one. The element must not be null.
    VLPrettyPrinter inner(indentLevel);
    element->acceptVisitor(inner);
    result += inner.getResult();
}

// walk has to build its prefixes while it runs, because indentText holds the deeper tabs only
// between the two setIndentLevel calls. From level 0, an array of the integers 7 and 8 gives the
// opening tag, a tab and "00: 7", a tab and "01: 8", then the closing tag.
template <typename Walk>
void VLPrettyPrinter::appendContainer(const char* tag, const char* closingTail, Walk walk)
{
    int level = indentLevel;
    result += "\n" + indentText + "<" + tag + ">\n";
    setIndentLevel(level + 1);
    bool first = true;
    // walk(visit) calls visit(prefix, element) for each element in order.
    walk([&](const std::string& prefix, VLObject* element) {
        // The separator goes before each element but the first, as the closing tag brings its own
        // newline.
        if (!first) {
            result += "\n";
        }
        first = false;
        appendElement(prefix, element);
    });
    setIndentLevel(level);
    result += "\n" + indentText + "</" + tag + ">" + closingTail;
}

void VLPrettyPrinter::visit(const VLArray* p)
{
    appendContainer("array", "", [&](auto element) {
        int index = 0;
        for (VLObject* object : *p) {
            if (!object) {
                break;
            }
            element(indentText + format("%02d: ", index++), object);
        }
    });
}

void VLPrettyPrinter::visit(const VLDictionary* p)
{
    appendContainer("dict", "", [&](auto element) {
        for (VLDictElement* entry : *p) {
            element(indentText + entry->getStrKey() + ": ", entry->getObject());
        }
    });
}

void VLPrettyPrinter::visit(const VLSet* p)
{
    appendContainer("set", "\n", [&](auto element) {
        for (VLObject* object : *const_cast<VLSet*>(p)) {
            if (!object) {
                break;
            }
            element(indentText, object);
        }
    });
}

}  // namespace vela
