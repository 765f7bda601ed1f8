/*
 * Lets a script act as owner of a VLB document, from reading the file to hooking up handlers. A
 * reader comes from createVLBReader, goes back in through readVLBFromFile, and the nodes of the
 * graph it returns can then be passed to getNodeTypeName and setCallback. Type names come from an
 * ordered table in which the first match wins. The proxy keeps no fields of its own here, so the
 * calls share state only through the reader and the nodes passed in.
 */
#include "vela_support/VLBProxy.h"

#include "GUI/VLControlExtension/VLControl.h"
#include "GUI/VLControlExtension/VLControlButton.h"
#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLNodeLoaderLibrary.h"
#include "label_nodes/VLLabelBMFont.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "menu_nodes/VLMenu.h"
#include "menu_nodes/VLMenuItemLabel.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "menu_nodes/VLMenuItemToggle.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {

using extension::VLBReader;

namespace {

// Each instantiation has the plain function type that the table stores as a pointer. A null node
// gives false.
template <typename T>
bool isA(VLNode* node)
{
    return dynamic_cast<T*>(node) != nullptr;
}

// Every class comes before its bases, so that the first match is the most derived one.
const struct {
    bool (*test)(VLNode*);
    // A string literal, so the pointer handed to the caller stays valid for the whole run.
    const char* name;
} kNodeTypes[] = {
    {isA<VLLabelTTF>, "VLLabelTTF"},
    {isA<VLLabelBMFont>, "VLLabelBMFont"},
    {isA<VLSprite>, "VLSprite"},
    {isA<extension::VLControlButton>, "VLControlButton"},
    {isA<VLLayerGradient>, "VLLayerGradient"},
    {isA<VLLayerColor>, "VLLayerColor"},
    {isA<extension::VLScale9Sprite>, "VLScale9Sprite"},
    {isA<VLMenu>, "VLMenu"},
    {isA<VLMenuItemAtlasFont>, "VLMenuItemAtlasFont"},
    {isA<VLMenuItemFont>, "VLMenuItemFont"},
    {isA<VLMenuItemLabel>, "VLMenuItemLabel"},
    {isA<VLMenuItemImage>, "VLMenuItemImage"},
    {isA<VLMenuItemToggle>, "VLMenuItemToggle"},
    {isA<VLMenuItemSprite>, "VLMenuItemSprite"},
    {isA<VLMenuItem>, "VLMenuItem"},
    {isA<VLLayer>, "VLLayer"},
    {isA<VLParticleSystemQuad>, "VLParticleSystemQuad"},
};

// The control events from touch down (1 << 0) to value changed (1 << 8).
constexpr int kControlEventCount = 9;

}  // namespace

VLBProxy* VLBProxy::create()
{
    return vlCreate<VLBProxy>();
}

VLBReader* VLBProxy::createVLBReader()
{
    auto* reader = new VLBReader(extension::VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    // Gives up the reference from new: a caller that needs the reader beyond the current pool must
    // retain it.
    reader->autorelease();
    return reader;
}

VLNode* VLBProxy::readVLBFromFile(const char* fileName, VLBReader* reader, bool setOwner)
{
    VL_RETURN_NULL_IF(!reader, "no reader");
    VL_RETURN_NULL_IF(!fileName || !*fileName, "no file name");
    VLNode* root = setOwner ? reader->readNodeGraphFromFile(fileName, this) : reader->readNodeGraphFromFile(fileName);
    if (!root) {
        VLLog("VLBProxy: cannot read %s", fileName);
    }
    return root;
}

const char* VLBProxy::getNodeTypeName(VLNode* node)
{
    VL_RETURN_NULL_IF(!node, "no node");
    for (const auto& type : kNodeTypes) {
        // The proxy itself, a direct VLLayer, fails the rows above and is reported as "VLLayer".
        if (type.test(node)) {
            return type.name;
        }
    }
    return "No Support";
}

void VLBProxy::setCallback(VLNode* node, int handler, int controlEvents)
{
    VL_RETURN_IF(!node, , "no node");
    VL_RETURN_IF(!handler, , "no handler");
    if (auto* item = dynamic_cast<VLMenuItem*>(node)) {
        item->registerScriptTapHandler(handler);
    } else if (auto* control = dynamic_cast<extension::VLControl*>(node)) {
        // With controlEvents 33 (binary 100001) the handler is added twice, for events 1 and 32.
        // Bits from 1 << 9 up are ignored, and 0 adds nothing.
        for (int i = 0; i < kControlEventCount; ++i) {
            const int event = 1 << i;
            if (controlEvents & event) {
                control->addHandleOfControlEvent(handler, static_cast<extension::VLControlEvent>(event));
            }
        }
    }
}

}  // namespace vela
