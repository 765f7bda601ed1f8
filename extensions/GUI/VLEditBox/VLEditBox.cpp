/*
 * Joins a nine-slice button to a platform text field: the button takes touches and draws the
 * background, while the implementation object holds the text and the keyboard. The setters store a
 * value in the box and pass it on to the implementation. Apart from the destructor and the size
 * and anchor setters, the methods that use the implementation don't test it for null, so they need
 * a successful initWithSizeAndBackgroundSprite first, which create() runs. A touch released inside
 * opens the keyboard; keyboard notices then come back here and are turned into a distance for the
 * implementation to slide the view.
 */
#include "GUI/VLEditBox/VLEditBox.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "GUI/VLEditBox/VLEditBoxImpl.h"
#include "cocoa/VLAffineTransform.h"
#include "platform/VLCommon.h"
#include "script_support/VLScriptSupport.h"

namespace vela::extension {

namespace {

// The box is kept this far clear of the keyboard's top edge.
constexpr float kKeyboardClearance = 4;

}  // namespace

VLEditBox::VLEditBox() = default;

VLEditBox::~VLEditBox()
{
    // A box destroyed while editing gives the keyboard back without telling
    // anyone: its listeners may be going too.
    unregisterScriptEditBoxHandler();
    // Null here when init failed or never ran, as when create() deletes a box it could not set up.
    // The delegate is cleared before the keyboard closes, so that ending the edit has no delegate
    // to call.
    if (implementation != nullptr) {
        implementation->setDelegate(nullptr);
        implementation->closeKeyboard();
        implementation.reset();
    }
}

VLEditBox* VLEditBox::create(const VLSize& size, VLScale9Sprite* normalSprite, VLScale9Sprite* pressedSprite,
                             VLScale9Sprite* disabledSprite)
{
    auto* box = new VLEditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, normalSprite)) {
        // Not yet autoreleased, so a plain delete is right here.
        delete box;
        return nullptr;
    }
    if (pressedSprite != nullptr) {
        box->setBackgroundSpriteForState(pressedSprite, VLControlStateHighlighted);
    }
    if (disabledSprite != nullptr) {
        box->setBackgroundSpriteForState(disabledSprite, VLControlStateDisabled);
    }
    // The pool now holds the creator's reference: a caller that wants to keep the box must retain
    // it or add it to a parent.
    box->autorelease();
    return box;
}

bool VLEditBox::initWithSizeAndBackgroundSprite(const VLSize& size, VLScale9Sprite* normalSprite)
{
    if (!VLControlButton::initWithBackgroundSprite(normalSprite)) {
        return false;
    }
    // The implementation is given this box and is owned by it, so it never outlives the box.
    implementation.reset(__createSystemEditBox(this));
    if (!implementation->initWithSize(size)) {
        // Dropped so that the destructor does not try to close the keyboard of a field that was
        // never set up.
        implementation.reset();
        VLLog("VLEditBox: the text field cannot be made");
        return false;
    }
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    // Goes through the override below, which needs the implementation, so that button and field
    // start at the same place.
    setPosition(VLPoint(0, 0));
    // Despite the action's name, it is bound to the release inside the box, not to the first
    // touch.
    addTargetWithActionForControlEvent(this, vlcontrol_selector(VLEditBox::touchDownAction),
                                       VLControlEventTouchUpInside);
    return true;
}

void VLEditBox::touchDownAction(VLObject*, unsigned int)
{
    implementation->openKeyboard();
}

void VLEditBox::setDelegate(VLEditBoxDelegate* value)
{
    delegate = value;
    implementation->setDelegate(value);
}

void VLEditBox::setText(const char* value)
{
    if (value == nullptr) {
        return;
    }
    text = value;
    implementation->setText(value);
}

const char* VLEditBox::getText()
{
    // Typing does not pass through setText, so the field is asked rather than the stored string.
    // The result is never null.
    const char* current = implementation->getText();
    return current != nullptr ? current : "";
}

void VLEditBox::setFont(const char* name, int size)
{
    // A null name clears the stored name but still records the size; the field keeps its present
    // font until a name is given.
    fontName = name != nullptr ? name : "";
    fontSize = size;
    if (name != nullptr) {
        implementation->setFont(name, size);
    }
}

void VLEditBox::setFontName(const char* name)
{
    VL_RETURN_IF(name == nullptr, , "no font name");
    fontName = name;
    // A size of -1 means none was set yet. After setFontName("Sans") alone nothing is sent; a
    // later setFontSize(20) sends "Sans" at 20. The opposite order ends the same way.
    if (fontSize != -1) {
        implementation->setFont(name, fontSize);
    }
}

void VLEditBox::setFontSize(int size)
{
    fontSize = size;
    if (!fontName.empty()) {
        implementation->setFont(fontName.c_str(), size);
    }
}

void VLEditBox::setFontColor(const vlColor3B& color)
{
    colText = color;
    implementation->setFontColor(color);
}

void VLEditBox::setPlaceholderFont(const char* name, int size)
{
    placeholderFontName = name != nullptr ? name : "";
    placeholderFontSize = size;
    if (name != nullptr) {
        implementation->setPlaceholderFont(name, size);
    }
}

void VLEditBox::setPlaceholderFontName(const char* name)
{
    VL_RETURN_IF(name == nullptr, , "no font name");
    placeholderFontName = name;
    // Name and size wait for each other as in setFontName, but in a pair of their own, so the text
    // font never stands in for a missing placeholder font.
    if (placeholderFontSize != -1) {
        implementation->setPlaceholderFont(name, placeholderFontSize);
    }
}

void VLEditBox::setPlaceholderFontSize(int size)
{
    placeholderFontSize = size;
    if (!placeholderFontName.empty()) {
        implementation->setPlaceholderFont(placeholderFontName.c_str(), size);
    }
}

void VLEditBox::setPlaceholderFontColor(const vlColor3B& color)
{
    colPlaceHolder = color;
    implementation->setPlaceholderFontColor(color);
}

void VLEditBox::setPlaceHolder(const char* value)
{
    if (value == nullptr) {
        return;
    }
    placeHolder = value;
    implementation->setPlaceHolder(value);
}

void VLEditBox::setInputMode(EditBoxInputMode mode)
{
    inputMode = mode;
    implementation->setInputMode(mode);
}

void VLEditBox::setInputFlag(EditBoxInputFlag flag)
{
    inputFlag = flag;
    implementation->setInputFlag(flag);
}

void VLEditBox::setReturnType(KeyboardReturnType kind)
{
    returnType = kind;
    implementation->setReturnType(kind);
}

void VLEditBox::setMaxLength(int length)
{
    maxLength = length;
    implementation->setMaxLength(length);
}

void VLEditBox::registerScriptEditBoxHandler(int handler)
{
    // One handler at a time: the former one is handed back to the engine before its number is
    // overwritten.
    unregisterScriptEditBoxHandler();
    scriptEditBoxHandler = handler;
}

void VLEditBox::unregisterScriptEditBoxHandler()
{
    // Zero stands for no handler, which makes a repeated call harmless, such as the destructor's
    // after an explicit one.
    if (scriptEditBoxHandler == 0) {
        return;
    }
    if (VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(scriptEditBoxHandler);
    }
    scriptEditBoxHandler = 0;
}

void VLEditBox::setPosition(const VLPoint& position)
{
    VLControlButton::setPosition(position);
    implementation->setPosition(position);
}

void VLEditBox::setVisible(bool visible)
{
    VLControlButton::setVisible(visible);
    implementation->setVisible(visible);
}

// The button's own init sets the size and the anchor before the
// implementation exists.
void VLEditBox::setContentSize(const VLSize& size)
{
    VLControlButton::setContentSize(size);
    if (implementation != nullptr) {
        implementation->setContentSize(size);
    }
}

void VLEditBox::setAnchorPoint(const VLPoint& anchor)
{
    VLControlButton::setAnchorPoint(anchor);
    if (implementation != nullptr) {
        implementation->setAnchorPoint(anchor);
    }
}

void VLEditBox::visit()
{
    VLControlButton::visit();
    implementation->visit();
}

void VLEditBox::onEnter()
{
    VLControlButton::onEnter();
    implementation->onEnter();
}

void VLEditBox::onExit()
{
    VLControlButton::onExit();
    implementation->closeKeyboard();
}

void VLEditBox::keyboardWillShow(VLIMEKeyboardNotificationInfo& info)
{
    // A desktop keyboard covers nothing: the clearance alone must not move the view.
    if (info.end.size.height <= 0) {
        return;
    }
    const VLRect content(0, 0, getContentSize().width, getContentSize().height);
    VLRect tracked = VLRectApplyAffineTransform(content, nodeToWorldTransform());
    // Moves the rectangle down rather than growing it, so a box whose bottom is less than the
    // clearance above the keyboard also counts as covered.
    tracked.origin.y -= kKeyboardClearance;
    if (!tracked.intersectsRect(info.end)) {
        return;
    }
    // The distance from the lowered bottom edge up to the keyboard's top. With the box's bottom at
    // 50 and a keyboard from 0 to 150, the lowered edge is 46 and the height 104, which lifts the
    // box's bottom to 154, 4 clear of the keyboard. It is stored because keyboardWillHide sends it
    // back negated.
    adjustHeight = info.end.getMaxY() - tracked.getMinY();
    implementation->doAnimationWhenKeyboardMove(info.duration, adjustHeight);
}

void VLEditBox::keyboardWillHide(VLIMEKeyboardNotificationInfo& info)
{
    implementation->doAnimationWhenKeyboardMove(info.duration, -adjustHeight);
}

}  // namespace vela::extension
