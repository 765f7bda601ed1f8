/*
 * Builds a push button out of four per-state tables: title, title colour, label and background.
 * Touches and the enabled and highlighted setters change the control state; needsLayout then looks
 * up what that state shows, falling back to the normal state's entry, fits the background to the
 * title and makes the button as large as both together. Labels and backgrounds become children
 * when they are set for a state and stay hidden until a layout picks them. The shared init creates
 * the tables, so the ForState setters need a successful init first.
 */
#include "GUI/VLControlExtension/VLControlButton.h"

#include "GUI/VLControlExtension/VLControlUtils.h"
#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "actions/VLActionTransform.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "label_nodes/VLLabelBMFont.h"
#include "label_nodes/VLLabelProtocol.h"
#include "label_nodes/VLLabelTTF.h"
#include "platform/VLCommon.h"

#include <algorithm>

namespace vela::extension {

namespace {
// The tag of the zoom action run on highlight changes.
constexpr int kZoomActionTag = 0xcccb0001;
// Margins past this are of no screen; the bound keeps twice one in an int.
constexpr int kMaxMargin = 1 << 20;

// Tables are keyed by the whole state value, not by its bits: highlighted plus selected is 2 | 8 =
// 10, a key of its own that matches neither 2 nor 8.
intptr_t keyOf(VLControlState state)
{
    return static_cast<intptr_t>(state);
}
}  // namespace

VLControlButton::~VLControlButton()
{
    // Each pointer starts out null and stays so when init fails early. The label and the sprite
    // are held here in addition to the references of the tables and the child list.
    vlReleaseNull(currentTitle);
    vlReleaseNull(titleLabel);
    vlReleaseNull(backgroundSprite);
    vlReleaseNull(titleDispatchTable);
    vlReleaseNull(titleColorDispatchTable);
    vlReleaseNull(titleLabelDispatchTable);
    vlReleaseNull(backgroundSpriteDispatchTable);
}

VLControlButton* VLControlButton::create()
{
    auto* button = new VLControlButton();
    return vlAutoreleasedIfInit(button, button->init());
}

VLControlButton* VLControlButton::create(VLNode* label, VLScale9Sprite* backgroundSprite)
{
    auto* button = new VLControlButton();
    return vlAutoreleasedIfInit(button, button->initWithLabelAndBackgroundSprite(label, backgroundSprite));
}

VLControlButton* VLControlButton::create(std::string title, const char* fontName, float fontSize)
{
    auto* button = new VLControlButton();
    return vlAutoreleasedIfInit(button, button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

VLControlButton* VLControlButton::create(VLScale9Sprite* sprite)
{
    auto* button = new VLControlButton();
    return vlAutoreleasedIfInit(button, button->initWithBackgroundSprite(sprite));
}

bool VLControlButton::init()
{
    // Even the plain button gets both parts, since the shared init refuses a null label or
    // background.
    return initWithLabelAndBackgroundSprite(VLLabelTTF::create("", "Helvetica", 12), VLScale9Sprite::create());
}

bool VLControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize)
{
    return initWithLabelAndBackgroundSprite(VLLabelTTF::create(title.c_str(), fontName, fontSize),
                                            VLScale9Sprite::create());
}

bool VLControlButton::initWithBackgroundSprite(VLScale9Sprite* sprite)
{
    return initWithLabelAndBackgroundSprite(VLLabelTTF::create("", "Arial", 30), sprite);
}

bool VLControlButton::initWithLabelAndBackgroundSprite(VLNode* node, VLScale9Sprite* background)
{
    // dynamic_cast on a null pointer yields null, so the casts may stand before the null check.
    // The two interfaces are what the text and the colour are read through further down.
    auto* label = dynamic_cast<VLLabelProtocol*>(node);
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
    VL_RETURN_FALSE_IF(!node || !background, "VLControlButton: a label and a background are needed");
    VL_RETURN_FALSE_IF(!label || !rgba, "VLControlButton: the label must carry text and colour");
    if (!VLControl::init()) {
        return false;
    }
    // From here on needsLayout does its work. Setters below reach it before the tables hold
    // anything; it then finds no label and no background and lays out an empty button.
    parentInited = true;
    setTitleDispatchTable(VLDictionary::create());
    setTitleColorDispatchTable(VLDictionary::create());
    setTitleLabelDispatchTable(VLDictionary::create());
    setBackgroundSpriteDispatchTable(VLDictionary::create());

    setTouchEnabled(true);
    pushed = false;
    zoomOnTouchDown = true;
    vlReleaseNull(currentTitle);
    setAdjustBackgroundImage(true);
    setPreferredSize(VLSizeZero);
    zoomOnTouchDown = true;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(VLPoint(0.5f, 0.5f));

    setTitleLabel(node);
    setBackgroundSprite(background);
    // The background table is still empty here, so the loops in setColor and setOpacity pass by
    // the sprite that was handed in.
    setColor(vlc3(255, 255, 255));
    setOpacity(255);
    setOpacityModifyRGB(true);

    // Text and colour are stored before the label. A layout writes the state's title and colour
    // into the label it shows, and without a colour entry that is white, so registering the label
    // first would overwrite the colour read on the next line.
    setTitleForState(VLString::create(label->getString()), VLControlStateNormal);
    setTitleColorForState(rgba->getColor(), VLControlStateNormal);
    setTitleLabelForState(node, VLControlStateNormal);
    setBackgroundSpriteForState(background, VLControlStateNormal);
    setLabelAnchorPoint(VLPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

void VLControlButton::setTitleLabel(VLNode* label)
{
    vlSetRetained(titleLabel, label);
}

void VLControlButton::setBackgroundSprite(VLScale9Sprite* sprite)
{
    vlSetRetained(backgroundSprite, sprite);
}

void VLControlButton::setTitleDispatchTable(VLDictionary* table)
{
    vlSetRetained(titleDispatchTable, table);
}

void VLControlButton::setTitleColorDispatchTable(VLDictionary* table)
{
    vlSetRetained(titleColorDispatchTable, table);
}

void VLControlButton::setTitleLabelDispatchTable(VLDictionary* table)
{
    vlSetRetained(titleLabelDispatchTable, table);
}

void VLControlButton::setBackgroundSpriteDispatchTable(VLDictionary* table)
{
    vlSetRetained(backgroundSpriteDispatchTable, table);
}

void VLControlButton::setMargins(int horizontal, int vertical)
{
    // Negative margins are accepted and make an adjusted background smaller than the title.
    marginV = std::clamp(vertical, -kMaxMargin, kMaxMargin);
    marginH = std::clamp(horizontal, -kMaxMargin, kMaxMargin);
    needsLayout();
}

void VLControlButton::setEnabled(bool enabled)
{
    // The base changes the state first, because the layout picks its table entries by it.
    VLControl::setEnabled(enabled);
    needsLayout();
}

void VLControlButton::setSelected(bool selected)
{
    VLControl::setSelected(selected);
    needsLayout();
}

void VLControlButton::setHighlighted(bool highlighted)
{
    state = highlighted ? VLControlStateHighlighted : VLControlStateNormal;
    VLControl::setHighlighted(highlighted);
    // A zoom still running is stopped before a new one starts; otherwise a quick press and release
    // would leave two scale actions pulling at the button.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (zoomOnTouchDown) {
        // Anything but an enabled, unselected, highlighted button goes to 1.0, so a release undoes
        // the zoom by the same path.
        const float scale = (isHighlighted() && isEnabled() && !isSelected()) ? 1.1f : 1.0f;
        VLAction* zoom = VLScaleTo::create(0.05f, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void VLControlButton::setPreferredSize(VLSize size)
{
    // Adjustment comes on only when both sides are zero. With (120, 0) it is off, and
    // layoutBackground fills a side the sprite reports as zero from the title.
    if (size.width == 0 && size.height == 0) {
        adjustsBackgroundImage = true;
    } else {
        adjustsBackgroundImage = false;
        // Hidden backgrounds of other states get the size too, so a state change does not bring
        // back an old one.
        if (backgroundSpriteDispatchTable) {
            for (VLDictElement* element : *backgroundSpriteDispatchTable) {
                static_cast<VLScale9Sprite*>(element->getObject())->setPreferredSize(size);
            }
        }
    }
    preferredSize = size;
    needsLayout();
}

void VLControlButton::setAdjustBackgroundImage(bool adjust)
{
    adjustsBackgroundImage = adjust;
    needsLayout();
}

void VLControlButton::setLabelAnchorPoint(VLPoint anchor)
{
    // Stored even while there is no label, because needsLayout applies it again.
    labelAnchorPoint = anchor;
    if (titleLabel) {
        titleLabel->setAnchorPoint(anchor);
    }
}

VLObject* VLControlButton::entryForState(VLDictionary* table, VLControlState state)
{
    if (!table) {
        return nullptr;
    }
    // For a highlighted button key 2 is tried first, then key 1 of the normal state. The result is
    // null when neither has an entry, so callers must cope with null.
    VLObject* entry = table->objectForKey(keyOf(state));
    return entry ? entry : table->objectForKey(keyOf(VLControlStateNormal));
}

VLString* VLControlButton::getTitleForState(VLControlState state)
{
    // Without a table the answer is an empty string; with one it can still be null, when neither
    // the state nor the normal state has a title.
    if (!titleDispatchTable) {
        return VLString::create("");
    }
    return static_cast<VLString*>(entryForState(titleDispatchTable, state));
}

void VLControlButton::setTitleForState(VLString* title, VLControlState state)
{
    titleDispatchTable->removeObjectForKey(keyOf(state));
    if (title) {
        titleDispatchTable->setObject(title, keyOf(state));
    }
    // Only a change to the state on show is laid out at once; a change to another state waits for
    // the next layout.
    if (getState() == state) {
        needsLayout();
    }
}

vlColor3B VLControlButton::getTitleColorForState(VLControlState state)
{
    auto* color = static_cast<VLColor3bObject*>(entryForState(titleColorDispatchTable, state));
    return color ? color->value : vlWHITE;
}

void VLControlButton::setTitleColorForState(vlColor3B color, VLControlState state)
{
    // The new object starts with one reference, which is given up once the table holds its own.
    auto* entry = new VLColor3bObject(color);
    titleColorDispatchTable->setObject(entry, keyOf(state));
    entry->release();
    if (getState() == state) {
        needsLayout();
    }
}

VLNode* VLControlButton::getTitleLabelForState(VLControlState state)
{
    return static_cast<VLNode*>(entryForState(titleLabelDispatchTable, state));
}

void VLControlButton::setTitleLabelForState(VLNode* label, VLControlState state)
{
    VL_RETURN_IF(!label, , "no title label for state %u (a font that did not load?)", state);
    VLKeepAlive alive(label);  // it may be the previous one, which goes first
    if (auto* previous = static_cast<VLNode*>(titleLabelDispatchTable->objectForKey(keyOf(state)))) {
        removeChild(previous, true);
        titleLabelDispatchTable->removeObjectForKey(keyOf(state));
    }
    titleLabelDispatchTable->setObject(label, keyOf(state));
    // Hidden until a layout picks it, so that a label set for another state does not show over the
    // present one.
    label->setVisible(false);
    label->setAnchorPoint(VLPoint(0.5f, 0.5f));
    // Order 1 draws the label above the backgrounds, which are added with the default order.
    addChild(label, 1);
    if (getState() == state) {
        needsLayout();
    }
}

void VLControlButton::setTitleTTFForState(const char* fntFile, VLControlState state)
{
    // The new label takes over the state's present title, but its size is always 12, so
    // setTitleTTFSizeForState has to come after this call, not before.
    VLString* title = getTitleForState(state);
    setTitleLabelForState(VLLabelTTF::create(title ? title->getCString() : "", fntFile, 12), state);
}

const char* VLControlButton::getTitleTTFForState(VLControlState state)
{
    // An empty name can also mean that the label is of another kind, such as a bitmap font.
    auto* ttf = dynamic_cast<VLLabelTTF*>(getTitleLabelForState(state));
    return ttf ? ttf->getFontName() : "";
}

void VLControlButton::setTitleTTFSizeForState(float size, VLControlState state)
{
    // A state without a label of its own shares the normal one, so the size then changes for both.
    // Labels that are not TTF are left alone.
    if (auto* ttf = dynamic_cast<VLLabelTTF*>(getTitleLabelForState(state))) {
        ttf->setFontSize(size);
    }
}

float VLControlButton::getTitleTTFSizeForState(VLControlState state)
{
    auto* ttf = dynamic_cast<VLLabelTTF*>(getTitleLabelForState(state));
    return ttf ? ttf->getFontSize() : 0;
}

void VLControlButton::setTitleBMFontForState(const char* fntFile, VLControlState state)
{
    VLString* title = getTitleForState(state);
    setTitleLabelForState(VLLabelBMFont::create(title ? title->getCString() : "", fntFile), state);
}

const char* VLControlButton::getTitleBMFontForState(VLControlState state)
{
    auto* bmFont = dynamic_cast<VLLabelBMFont*>(getTitleLabelForState(state));
    return bmFont ? bmFont->getFntFile() : "";
}

VLScale9Sprite* VLControlButton::getBackgroundSpriteForState(VLControlState state)
{
    return static_cast<VLScale9Sprite*>(entryForState(backgroundSpriteDispatchTable, state));
}

void VLControlButton::setBackgroundSpriteForState(VLScale9Sprite* sprite, VLControlState state)
{
    VL_RETURN_IF(!sprite, , "no background sprite for state %u (a frame that did not load?)", state);
    VLKeepAlive alive(sprite);  // it may be the previous one, which goes first
    if (auto* previous = static_cast<VLNode*>(backgroundSpriteDispatchTable->objectForKey(keyOf(state)))) {
        removeChild(previous, true);
        backgroundSpriteDispatchTable->removeObjectForKey(keyOf(state));
    }
    backgroundSpriteDispatchTable->setObject(sprite, keyOf(state));
    sprite->setVisible(false);
    sprite->setAnchorPoint(VLPoint(0.5f, 0.5f));
    addChild(sprite);
    // One side set is enough to count as a preferred size, as in setPreferredSize, so a background
    // added later is sized like the earlier ones.
    if (preferredSize.width != 0 || preferredSize.height != 0) {
        // A size one larger first, so that the sprite lays its slices out again.
        sprite->setPreferredSize(VLSize(preferredSize.width + 1, preferredSize.height + 1));
        sprite->setPreferredSize(preferredSize);
    }
    if (getState() == state) {
        needsLayout();
    }
}

void VLControlButton::setBackgroundSpriteFrameForState(VLSpriteFrame* spriteFrame, VLControlState state)
{
    // If no sprite comes back, the null check in setBackgroundSpriteForState ends the call and the
    // previous background stays.
    setBackgroundSpriteForState(VLScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

void VLControlButton::centre(VLNode* node)
{
    // The position follows from the content size, so it has to be worked out again after each
    // change of that size.
    if (node) {
        node->setPosition(VLPoint(getContentSize().width / 2, getContentSize().height / 2));
    }
}

void VLControlButton::layoutLabel()
{
    // Relies on needsLayout having set currentTitle and currentTitleColor for the same state. A
    // label lacking one of the interfaces is still shown, with its text or colour as it was.
    setTitleLabel(getTitleLabelForState(state));
    if (auto* label = dynamic_cast<VLLabelProtocol*>(titleLabel); label && currentTitle) {
        label->setString(currentTitle->getCString());
    }
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(titleLabel)) {
        rgba->setColor(currentTitleColor);
    }
    centre(titleLabel);
}

VLSize VLControlButton::layoutBackground(const VLSize& titleSize)
{
    setBackgroundSprite(getBackgroundSpriteForState(state));
    centre(backgroundSprite);
    if (!backgroundSprite) {
        return VLSizeZero;
    }
    if (adjustsBackgroundImage) {
        // With the default margins of 8 and 2, a title of 60 x 20 gives a background of 60 + 16 by
        // 20 + 4, that is 76 x 24.
        backgroundSprite->setContentSize(VLSize(titleSize.width + marginH * 2, titleSize.height + marginV * 2));
    } else {
        VLSize size = backgroundSprite->getPreferredSize();
        // A side without a preferred length follows the title, without margins: a preferred 120 x
        // 0 and a 60 x 20 title give 120 x 20.
        if (size.width <= 0) {
            size.width = titleSize.width;
        }
        if (size.height <= 0) {
            size.height = titleSize.height;
        }
        backgroundSprite->setContentSize(size);
    }
    return backgroundSprite->getContentSize();
}

void VLControlButton::needsLayout()
{
    if (!parentInited) {
        return;
    }
    // The old pair is hidden before the lookup, because the new state may replace the pointers and
    // the old nodes would then stay visible.
    if (titleLabel) {
        titleLabel->setVisible(false);
    }
    if (backgroundSprite) {
        backgroundSprite->setVisible(false);
    }
    setLabelAnchorPoint(labelAnchorPoint);

    VLString* title = getTitleForState(state);
    vlSetRetained(currentTitle, title);
    currentTitleColor = getTitleColorForState(state);
    layoutLabel();
    // Measured only after layoutLabel has written the text, since the background is sized from it.
    const VLSize titleSize = titleLabel ? titleLabel->boundingBox().size : VLSizeZero;
    layoutBackground(titleSize);

    // Both nodes sit on the same centre by now, so the union is their common extent. With centred
    // anchors, a 60 x 20 label on a 76 x 24 background gives 76 x 24.
    const VLRect labelBox = titleLabel ? titleLabel->boundingBox() : VLRectZero;
    const VLRect backgroundBox = backgroundSprite ? backgroundSprite->boundingBox() : VLRectZero;
    setContentSize(VLControlUtils::VLRectUnion(labelBox, backgroundBox).size);

    // The content size has just changed, so both are centred a second time, at (38, 12) for a 76 x
    // 24 button, and only then shown.
    for (VLNode* node : {titleLabel, static_cast<VLNode*>(backgroundSprite)}) {
        if (node) {
            centre(node);
            node->setVisible(true);
        }
    }
}

bool VLControlButton::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // Returning false leaves the touch to others. A hidden ancestor has to be asked about
    // separately, as isVisible covers only the button's own flag.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) {
        return false;
    }
    pushed = true;
    setHighlighted(true);
    // State and highlight are settled before the event goes out, so handlers see the pressed
    // button. No member is used after the send, as a handler may drop the last outside reference.
    sendActionsForControlEvents(VLControlEventTouchDown);
    return true;
}

void VLControlButton::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    // A button disabled or selected during the press loses its highlight and reports no drags.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    // The highlight remembers whether the previous position was inside. Sliding out and back gives
    // drag-inside, drag-exit, drag-outside while it stays out, then drag-enter; the highlight
    // changes only at the two crossings.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(VLControlEventTouchDragEnter);
    } else if (inside && isHighlighted()) {
        sendActionsForControlEvents(VLControlEventTouchDragInside);
    } else if (!inside && isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(VLControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(VLControlEventTouchDragOutside);
    }
}

void VLControlButton::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    // Cleared before the event is sent, so a handler that asks isPushed gets false.
    pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? VLControlEventTouchUpInside : VLControlEventTouchUpOutside);
}

void VLControlButton::vlTouchCancelled(VLTouch*, VLEvent*)
{
    pushed = false;
    setHighlighted(false);
    // A cancelled touch sends neither touch-up event, so an action bound to touch-up-inside does
    // not run.
    sendActionsForControlEvents(VLControlEventTouchCancel);
}

uint8_t VLControlButton::getOpacity()
{
    return realOpacity;
}

void VLControlButton::setOpacity(uint8_t opacity)
{
    VLControl::setOpacity(opacity);
    // The table is null until init creates it, and this setter can be called earlier.
    if (backgroundSpriteDispatchTable) {
        for (VLDictElement* element : *backgroundSpriteDispatchTable) {
            static_cast<VLScale9Sprite*>(element->getObject())->setOpacity(opacity);
        }
    }
}

const vlColor3B& VLControlButton::getColor()
{
    return realColor;
}

void VLControlButton::setColor(const vlColor3B& color)
{
    VLControl::setColor(color);
    // Labels are not in this loop; a layout colours them from the title colour table.
    if (backgroundSpriteDispatchTable) {
        for (VLDictElement* element : *backgroundSpriteDispatchTable) {
            static_cast<VLScale9Sprite*>(element->getObject())->setColor(color);
        }
    }
}

}  // namespace vela::extension
