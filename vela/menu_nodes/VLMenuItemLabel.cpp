/*
 * Gives a menu item a visible label, a zoom while it is selected and another colour while it is
 * disabled. The character map and font items build their label first and then go through
 * initWithLabel, which stores it with setLabel. selected() records the resting scale that
 * unselected() and activate() go back to, and setEnabled() keeps the label's colour in the same
 * way.
 */
#include "menu_nodes/VLMenuItemLabel.h"

#include "actions/VLActionTransform.h"
#include "label_nodes/VLLabelAtlas.h"
#include "label_nodes/VLLabelProtocol.h"
#include "label_nodes/VLLabelTTF.h"
#include "platform/VLCommon.h"

namespace vela {

namespace {
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

// Defaults shared by the font items. They are read when an item is initialised, so a change
// reaches only items made later.
unsigned int globalFontSize = 32;
std::string globalFontName = "Marker Felt";
}  // namespace

// ---- VLMenuItemLabel ----

VLMenuItemLabel* VLMenuItemLabel::create(VLNode* label)
{
    return create(label, nullptr, nullptr);
}

VLMenuItemLabel* VLMenuItemLabel::create(VLNode* label, VLObject* target, SEL_MenuHandler selector)
{
    auto* item = new VLMenuItemLabel();
    return vlAutoreleasedIfInit(item, item->initWithLabel(label, target, selector));
}

bool VLMenuItemLabel::initWithLabel(VLNode* node, VLObject* target, SEL_MenuHandler handler)
{
    // Comes first because it runs the base init and sets the enabled flag that the overrides below
    // test.
    if (!initWithTarget(target, handler)) {
        return false;
    }
    restScale = 1.0f;
    colorBackup = vlWHITE;
    setDisabledColor({126, 126, 126});
    setLabel(node);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

const vlColor3B& VLMenuItemLabel::getDisabledColor() const
{
    return disabledColor;
}

void VLMenuItemLabel::setDisabledColor(const vlColor3B& color)
{
    disabledColor = color;
}

VLNode* VLMenuItemLabel::getLabel() const
{
    return label;
}

void VLMenuItemLabel::setLabel(VLNode* node)
{
    // The current label already has this item as its parent, so without this return the check
    // below would refuse it.
    if (node == label) {
        return;
    }
    // A node under another parent would be freed there while still stored here.
    VL_RETURN_IF(node && node->getParent(), , "the label already has a parent");
    if (node) {
        addChild(node);
        // Puts the label's lower left corner on the item's own origin, so the content size taken
        // from it covers exactly the area that the menu hit-tests. A null node leaves the previous
        // size in place.
        node->setAnchorPoint(vlp(0, 0));
        setContentSize(node->getContentSize());
    }
    if (label) {
        removeChild(label, true);
    }
    label = node;
}

void VLMenuItemLabel::setString(const char* text)
{
    auto* texts = dynamic_cast<VLLabelProtocol*>(label);
    VL_RETURN_IF(!texts, , "the label has no text to set");
    texts->setString(text);
    // The touch area follows the new text; without this a longer text would respond only over its
    // old width.
    setContentSize(label->getContentSize());
}

void VLMenuItemLabel::activate()
{
    if (!enabled) {
        return;
    }
    // Ends the zoom-out that unselected() has just begun, so the item is at its resting scale
    // before the callback runs. Other actions running on the item end too.
    stopAllActions();
    setScale(restScale);
    VLMenuItem::activate();
}

void VLMenuItemLabel::selected()
{
    if (!enabled) {
        return;
    }
    VLMenuItem::selected();
    // An interrupted zoom keeps the scale recorded before it, so quick
    // reselection cannot make the item grow.
    if (VLAction* zoom = getActionByTag(kVLZoomActionTag)) {
        stopAction(zoom);
    } else {
        restScale = getScale();
    }
    VLAction* zoomIn = VLScaleTo::create(kZoomDuration, restScale * kZoomFactor);
    zoomIn->setTag(kVLZoomActionTag);
    runAction(zoomIn);
}

void VLMenuItemLabel::unselected()
{
    if (!enabled) {
        return;
    }
    VLMenuItem::unselected();
    stopActionByTag(kVLZoomActionTag);
    VLAction* zoomOut = VLScaleTo::create(kZoomDuration, restScale);
    // The tag lets a selected() call that comes during the zoom-out know that the current scale is
    // not the resting one.
    zoomOut->setTag(kVLZoomActionTag);
    runAction(zoomOut);
}

void VLMenuItemLabel::setEnabled(bool value)
{
    // Disabling twice would otherwise store the disabled colour as the backup, and enabling could
    // no longer restore the real one.
    if (value == enabled) {
        return;
    }
    // A label without colour support, or no label at all, changes only the flag.
    if (auto* colored = dynamic_cast<VLRGBAProtocol*>(label)) {
        if (value) {
            colored->setColor(colorBackup);
        } else {
            colorBackup = colored->getColor();
            colored->setColor(disabledColor);
        }
    }
    VLMenuItem::setEnabled(value);
}

// ---- VLMenuItemAtlasFont ----

VLMenuItemAtlasFont* VLMenuItemAtlasFont::create(const char* value, const char* charMapFile, unsigned int itemWidth,
                                                 unsigned int itemHeight, unsigned int startCharMap)
{
    return create(value, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

VLMenuItemAtlasFont* VLMenuItemAtlasFont::create(const char* value, const char* charMapFile, unsigned int itemWidth,
                                                 unsigned int itemHeight, unsigned int startCharMap, VLObject* target,
                                                 SEL_MenuHandler selector)
{
    auto* item = new VLMenuItemAtlasFont();
    return vlAutoreleasedIfInit(
        item, item->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector));
}

bool VLMenuItemAtlasFont::initWithString(const char* value, const char* charMapFile, unsigned int itemWidth,
                                         unsigned int itemHeight, unsigned int startCharMap, VLObject* target,
                                         SEL_MenuHandler selector)
{
    VLLabelAtlas* atlas = VLLabelAtlas::create(value, charMapFile, itemWidth, itemHeight, startCharMap);
    VL_RETURN_FALSE_IF(!atlas, "no character map label from %s", charMapFile ? charMapFile : "(null)");
    return initWithLabel(atlas, target, selector);
}

// ---- VLMenuItemFont ----

void VLMenuItemFont::setFontSize(unsigned int size)
{
    globalFontSize = size;
}

unsigned int VLMenuItemFont::fontSize()
{
    return globalFontSize;
}

void VLMenuItemFont::setFontName(const char* name)
{
    // A std::string cannot be built from a null pointer, so null becomes the empty name.
    globalFontName = name ? name : "";
}

const char* VLMenuItemFont::fontName()
{
    // The pointer is good only until the next setFontName call.
    return globalFontName.c_str();
}

VLMenuItemFont* VLMenuItemFont::create(const char* text)
{
    return create(text, nullptr, nullptr);
}

VLMenuItemFont* VLMenuItemFont::create(const char* text, VLObject* target, SEL_MenuHandler selector)
{
    auto* item = new VLMenuItemFont();
    return vlAutoreleasedIfInit(item, item->initWithString(text, target, selector));
}

bool VLMenuItemFont::initWithString(const char* text, VLObject* target, SEL_MenuHandler selector)
{
    // Copies of the shared defaults: setFontSizeObj and setFontNameObj change these for one item
    // and rebuild its label.
    fontNameValue = globalFontName;
    fontSizeValue = globalFontSize;
    VLLabelTTF* ttf = VLLabelTTF::create(text, fontNameValue.c_str(), static_cast<float>(fontSizeValue));
    VL_RETURN_FALSE_IF(!ttf, "no label in font %s", fontNameValue.c_str());
    return initWithLabel(ttf, target, selector);
}

void VLMenuItemFont::setFontSizeObj(unsigned int size)
{
    fontSizeValue = size;
    recreateLabel();
}

void VLMenuItemFont::setFontNameObj(const char* name)
{
    fontNameValue = name ? name : "";
    recreateLabel();
}

void VLMenuItemFont::recreateLabel()
{
    // The text is taken from the old label while the item still has it, since setLabel removes
    // that label. An item without a text label gets an empty string.
    auto* texts = dynamic_cast<VLLabelProtocol*>(label);
    VLLabelTTF* ttf =
        VLLabelTTF::create(texts ? texts->getString() : "", fontNameValue.c_str(), static_cast<float>(fontSizeValue));
    // Returning here leaves the old label on display.
    VL_RETURN_IF(!ttf, , "no label in font %s", fontNameValue.c_str());
    setLabel(ttf);
    // A disabled item stays in its disabled colour; enabling gives back the kept one.
    if (!enabled) {
        ttf->setColor(disabledColor);
    }
}

}  // namespace vela
