#pragma once

#include <string>

namespace vela {

class VLObject;
class VLBool;
class VLInteger;
class VLFloat;
class VLDouble;
class VLString;
class VLArray;
class VLDictionary;
class VLSet;

// Double dispatch over the data classes: each one's acceptVisitor calls the
// overload for its own class, every other object calls visitObject. The
// typed overloads fall back to visitObject.
class VLDataVisitor {
public:
    virtual ~VLDataVisitor() = default;

    virtual void visitObject(const VLObject* p) = 0;
    virtual void visit(const VLBool* p);
    virtual void visit(const VLInteger* p);
    virtual void visit(const VLFloat* p);
    virtual void visit(const VLDouble* p);
    virtual void visit(const VLString* p);
    virtual void visit(const VLArray* p);
    virtual void visit(const VLDictionary* p);
    virtual void visit(const VLSet* p);
};

// Renders a tree of data objects as indented text for diagnostic dumps:
// containers open on a new line with a tag, one element per line, one more
// tab per nesting level.
class VLPrettyPrinter : public VLDataVisitor {
public:
    explicit VLPrettyPrinter(int indentLevel = 0);

    virtual void clear();
    virtual std::string getResult();
    // indentLevel tabs start each element line.
    void setIndentLevel(int indentLevel);

    void visitObject(const VLObject* p) override;
    void visit(const VLBool* p) override;
    void visit(const VLInteger* p) override;
    void visit(const VLFloat* p) override;
    void visit(const VLDouble* p) override;
    void visit(const VLString* p) override;
    void visit(const VLArray* p) override;
    void visit(const VLDictionary* p) override;
    void visit(const VLSet* p) override;

private:
    // Prints one element at the next level.
    void appendElement(const std::string& prefix, VLObject* element);
    template <typename Walk>
    void appendContainer(const char* tag, const char* closingTail, Walk walk);

    int indentLevel;
    std::string indentText;
    std::string result;
};

}  // namespace vela
