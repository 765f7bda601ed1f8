#pragma once

#include "GUI/VLControlExtension/VLInvocation.h"
#include "cocoa/VLObject.h"

namespace vela {
class VLNode;
}

namespace vela::extension {

class VLBValue;
class VLNodeLoader;

// Binds the named nodes and custom properties of a document to members of
// the document's owner or root node (or of the reader's creator).
class VLBMemberVariableAssigner {
public:
    virtual ~VLBMemberVariableAssigner() = default;
    // True when it assigned the node to the member.
    virtual bool assignMemberVariable(VLObject* target, const char* memberName, VLNode* node) = 0;
    // True when it took the value.
    virtual bool assignCustomProperty(VLObject* target, const char* propertyName, VLBValue* value) = 0;
};

// Turns the selector names of a document into member functions of a target;
// null when it knows none.
class VLBSelectorResolver {
public:
    virtual ~VLBSelectorResolver() = default;
    virtual SEL_MenuHandler resolveMenuItemSelector(VLObject* target, const char* selectorName) = 0;
    virtual SEL_CallFuncN resolveCallFuncSelector(VLObject* target, const char* selectorName) = 0;
    virtual SEL_VLControlHandler resolveControlSelector(VLObject* target, const char* selectorName) = 0;
};

// Told when a node record and all its children have been read.
class VLNodeLoaderListener {
public:
    virtual ~VLNodeLoaderListener() = default;
    virtual void nodeLoaded(VLNode* node, VLNodeLoader* loader) = 0;
};

}  // namespace vela::extension
