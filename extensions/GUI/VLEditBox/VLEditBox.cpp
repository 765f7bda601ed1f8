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
        delete box;
        return nullptr;
    }
    if (pressedSprite != nullptr) {
        box->setBackgroundSpriteForState(pressedSprite, VLControlStateHighlighted);
    }
    if (disabledSprite != nullptr) {
        box->setBackgroundSpriteForState(disabledSprite, VLControlStateDisabled);
    }
    box->autorelease();
    return box;
}

bool VLEditBox::initWithSizeAndBackgroundSprite(const VLSize& size, VLScale9Sprite* normalSprite)
{
    if (!VLControlButton::initWithBackgroundSprite(normalSprite)) {
        return false;
    }
    implementation.reset(__createSystemEditBox(this));
    if (!implementation->initWithSize(size)) {
        implementation.reset();
        VLLog("VLEditBox: the text field cannot be made");
        return false;
    }
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(VLPoint(0, 0));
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
    if (implementation != nullptr) {
        implementation->setDelegate(value);
    }
}

void VLEditBox::setText(const char* value)
{
    if (value == nullptr) {
        return;
    }
    text = value;
    if (implementation != nullptr) {
        implementation->setText(value);
    }
}

const char* VLEditBox::getText()
{
    const char* current = implementation != nullptr ? implementation->getText() : nullptr;
    return current != nullptr ? current : "";
}

void VLEditBox::setFont(const char* name, int size)
{
    fontName = name != nullptr ? name : "";
    fontSize = size;
    if (name != nullptr && implementation != nullptr) {
        implementation->setFont(name, size);
    }
}

void VLEditBox::setFontName(const char* name)
{
    VL_RETURN_IF(name == nullptr, , "no font name");
    fontName = name;
    if (fontSize != -1 && implementation != nullptr) {
        implementation->setFont(name, fontSize);
    }
}

void VLEditBox::setFontSize(int size)
{
    fontSize = size;
    if (!fontName.empty() && implementation != nullptr) {
        implementation->setFont(fontName.c_str(), size);
    }
}

void VLEditBox::setFontColor(const vlColor3B& color)
{
    colText = color;
    if (implementation != nullptr) {
        implementation->setFontColor(color);
    }
}

void VLEditBox::setPlaceholderFont(const char* name, int size)
{
    placeholderFontName = name != nullptr ? name : "";
    placeholderFontSize = size;
    if (name != nullptr && implementation != nullptr) {
        implementation->setPlaceholderFont(name, size);
    }
}

void VLEditBox::setPlaceholderFontName(const char* name)
{
    VL_RETURN_IF(name == nullptr, , "no font name");
    placeholderFontName = name;
    if (placeholderFontSize != -1 && implementation != nullptr) {
        implementation->setPlaceholderFont(name, placeholderFontSize);
    }
}

void VLEditBox::setPlaceholderFontSize(int size)
{
    placeholderFontSize = size;
    if (!placeholderFontName.empty() && implementation != nullptr) {
        implementation->setPlaceholderFont(placeholderFontName.c_str(), size);
    }
}

void VLEditBox::setPlaceholderFontColor(const vlColor3B& color)
{
    colPlaceHolder = color;
    if (implementation != nullptr) {
        implementation->setPlaceholderFontColor(color);
    }
}

void VLEditBox::setPlaceHolder(const char* value)
{
    if (value == nullptr) {
        return;
    }
    placeHolder = value;
    if (implementation != nullptr) {
        implementation->setPlaceHolder(value);
    }
}

void VLEditBox::setInputMode(EditBoxInputMode mode)
{
    inputMode = mode;
    if (implementation != nullptr) {
        implementation->setInputMode(mode);
    }
}

void VLEditBox::setInputFlag(EditBoxInputFlag flag)
{
    inputFlag = flag;
    if (implementation != nullptr) {
        implementation->setInputFlag(flag);
    }
}

void VLEditBox::setReturnType(KeyboardReturnType kind)
{
    returnType = kind;
    if (implementation != nullptr) {
        implementation->setReturnType(kind);
    }
}

void VLEditBox::setMaxLength(int length)
{
    maxLength = length;
    if (implementation != nullptr) {
        implementation->setMaxLength(length);
    }
}

void VLEditBox::registerScriptEditBoxHandler(int handler)
{
    unregisterScriptEditBoxHandler();
    scriptEditBoxHandler = handler;
}

void VLEditBox::unregisterScriptEditBoxHandler()
{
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
    if (implementation != nullptr) {
        implementation->setPosition(position);
    }
}

void VLEditBox::setVisible(bool visible)
{
    VLControlButton::setVisible(visible);
    if (implementation != nullptr) {
        implementation->setVisible(visible);
    }
}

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
    if (implementation != nullptr) {
        implementation->visit();
    }
}

void VLEditBox::onEnter()
{
    VLControlButton::onEnter();
    if (implementation != nullptr) {
        implementation->onEnter();
    }
}

void VLEditBox::onExit()
{
    VLControlButton::onExit();
    if (implementation != nullptr) {
        implementation->closeKeyboard();
    }
}

void VLEditBox::keyboardWillShow(VLIMEKeyboardNotificationInfo& info)
{
    const VLRect content(0, 0, getContentSize().width, getContentSize().height);
    VLRect tracked = VLRectApplyAffineTransform(content, nodeToWorldTransform());
    tracked.origin.y -= kKeyboardClearance;
    if (!tracked.intersectsRect(info.end)) {
        return;
    }
    adjustHeight = info.end.getMaxY() - tracked.getMinY();
    if (implementation != nullptr) {
        implementation->doAnimationWhenKeyboardMove(info.duration, adjustHeight);
    }
}

void VLEditBox::keyboardWillHide(VLIMEKeyboardNotificationInfo& info)
{
    if (implementation != nullptr) {
        implementation->doAnimationWhenKeyboardMove(info.duration, -adjustHeight);
    }
}

}  // namespace vela::extension
