/*
 * Runs a text field drawn by the engine together with two labels, and switches between them as
 * editing starts and stops. openKeyboard hides the labels, shows the field and attaches it to the
 * input dispatcher; the field then calls its owner, which sets editState and tells the delegate
 * and the script handler. The end of editing takes the same path and finishes in onEndEditing,
 * which brings the fitting label back. The labels are filled from the field's string. initWithSize
 * must succeed before the setters are used, since they reach the field and labels without a null
 * check.
 */
#include "GUI/VLEditBox/VLEditBoxImplLinux.h"

#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLKeepAlive.h"
#include "label_nodes/VLLabelTTF.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLGL.h"
#include "platform/VLViewHost.h"
#include "platform/linux/VLEGLView.h"
#include "script_support/VLScriptSupport.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "textures/VLQuadBatch.h"

#include <algorithm>
#include <string>

namespace vela::extension {

namespace {

// The font of a field whose font has no name.
const char* const kSystemFontName = "DejaVu Sans";
// What the inactive label shows for each byte of a password ("●").
const char* const kPasswordMask = "\xe2\x97\x8f";
// The labels and the field sit this far in from the box's left edge.
constexpr float kInset = 5;
// Above every other child of the box.
constexpr int kLabelZOrder = 9999;
const vlColor3B kPlaceholderColor = {166, 166, 166};

VLEGLViewProtocol* hostView()
{
    VLViewHost* host = VLViewHost::current();
    return host != nullptr ? host->getOpenGLView() : nullptr;
}

// Null both when there is no view and when the view is of another class, since dynamic_cast gives
// null for either; callers test the result before each use.
VLSurfaceView* hostSurface()
{
    auto* view = dynamic_cast<VLEGLView*>(hostView());
    return view != nullptr ? view->getSurfaceView() : nullptr;
}

// UTF-16 units of UTF-8 text: one per character, two for those a
// four-byte sequence encodes.
int utf16Length(const char* text, size_t bytes)
{
    int units = 0;
    for (size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) add nothing, so only the first byte of a sequence counts.
        // The 7 bytes of "aé😀" give 1 + 1 + 2 = 4 units, the last one being a surrogate pair in
        // UTF-16.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// Modes without a case give 0, the value the traits start with.
int keyboardTypeOf(EditBoxInputMode mode)
{
    switch (mode) {
    case kEditBoxInputModeEmailAddr:
        return 7;
    case kEditBoxInputModeNumeric:
        return 2;
    case kEditBoxInputModePhoneNumber:
        return 5;
    case kEditBoxInputModeUrl:
        return 3;
    case kEditBoxInputModeDecimal:
        return 8;
    default:
        return 0;
    }
}

int returnKeyTypeOf(KeyboardReturnType kind)
{
    switch (kind) {
    case kKeyboardReturnTypeDone:
        return 9;
    case kKeyboardReturnTypeSend:
        return 7;
    case kKeyboardReturnTypeSearch:
        return 6;
    case kKeyboardReturnTypeGo:
        return 1;
    default:
        return 0;
    }
}

VLLabelTTF* inactiveLabel(const char* fontName, float fontSize, const vlColor3B& color)
{
    VLLabelTTF* label = VLLabelTTF::create("", fontName, fontSize);
    if (label != nullptr) {
        // Anchored at the middle of the left edge, like the field, so that one position serves all
        // three.
        label->setAnchorPoint(VLPoint(0, 0.5f));
        label->setColor(color);
    }
    return label;
}

}  // namespace

// A plain new object whose field and labels are still null: the caller has to run initWithSize
// before it forwards any setting.
VLEditBoxImpl* __createSystemEditBox(VLEditBox* editBox)
{
    return new VLEditBoxImplLinux(editBox);
}

CustomUITextField* CustomUITextField::create(VLEditBoxImplLinux* owner, const char* fontName, float fontSize)
{
    auto* field = new CustomUITextField(owner);
    return vlAutoreleasedIfInit(field, field->initWithPlaceHolder("", fontName, fontSize));
}

// The box may still hold the field as a child after the implementation is gone. With both pointers
// cleared, a late detach or insert finds nobody to call.
void CustomUITextField::disown()
{
    owner = nullptr;
    setDelegate(nullptr);
}

void CustomUITextField::setString(const char* text)
{
    VLTextFieldTTF::setString(text);
    // Only insertText and deleteBackward set typing, so text set by the program through setText
    // raises no "changed" event.
    if (typing && owner != nullptr) {
        owner->textFieldTextChanged();
    }
}

// At a horizontal scale of 2 the inset is 10 pixels: bounds of 400 x 80 at (200, 420) give 380 x
// 60 at (210, 430). Bounds smaller than two insets give a size of zero, not a negative one.
VLRect CustomUITextField::textRectForBounds(const VLRect& bounds) const
{
    VLEGLViewProtocol* view = hostView();
    const float inset = kInset * (view != nullptr ? view->getScaleX() : 1.0f);
    return VLRect(bounds.getMinX() + inset, bounds.getMinY() + inset, std::max(bounds.size.width - 2 * inset, 0.0f),
                  std::max(bounds.size.height - 2 * inset, 0.0f));
}

bool CustomUITextField::isFirstResponder() const
{
    const VLIMEDelegate* self = this;
    // The dispatcher hands out VLIMEDelegate pointers, so this object is converted to that base
    // before the two are compared.
    return VLIMEDispatcher::sharedDispatcher()->getAttachedDelegate() == self;
}

bool CustomUITextField::containsSurfacePoint(float x, float y) const
{
    // The whole box counts as inside, its inset border too. A disowned field contains no point.
    return owner != nullptr && owner->surfaceFrame().containsPoint(VLPoint(x, y));
}

void CustomUITextField::resignFirstResponder()
{
    detachWithIME();
}

bool CustomUITextField::attachWithIME()
{
    const bool attached = VLTextFieldTTF::attachWithIME();
    // A listener of the beginning ended the editing (removing the box, say):
    // the keyboard opened after it goes again.
    VLEGLViewProtocol* view = hostView();
    if (attached && !isFirstResponder() && view != nullptr) {
        view->setIMEKeyboardState(false);
    }
    // Stays true when a listener has already ended the editing: that ending put the labels back
    // itself, so openKeyboard has nothing to undo.
    return attached;
}

void CustomUITextField::didAttachWithIME()
{
    if (owner != nullptr) {
        owner->textFieldDidBeginEditing();
    }
}

void CustomUITextField::didDetachWithIME()
{
    if (owner != nullptr) {
        owner->textFieldDidEndEditing();
    }
}

// The owner's listeners may remove the box while the text changes: the
// field keeps itself until its own call returns.
void CustomUITextField::insertText(const char* text, int length)
{
    retain();
    // Lets setString tell a change made by the keyboard from one made by the program.
    typing = true;
    VLTextFieldTTF::insertText(text, length);
    typing = false;
    release();
}

void CustomUITextField::deleteBackward()
{
    retain();
    typing = true;
    VLTextFieldTTF::deleteBackward();
    typing = false;
    release();
}

void CustomUITextField::visit()
{
    VLEGLViewProtocol* view = hostView();
    // Without an owner there is no box to cut to, and without a view no scissor to set, so the
    // base class draws as usual.
    if (owner == nullptr || view == nullptr || !isVisible()) {
        VLTextFieldTTF::visit();
        return;
    }
    // Typed text longer than the box is cut at the box's text area.
    vlGLFlushQuadBatch();
    // When something around the box already clips, its rectangle is kept to be narrowed now and
    // put back afterwards.
    const bool nested = view->isScissorEnabled();
    const VLRect parent = nested ? view->getScissorRect() : VLRect();
    VLRect clip = owner->textAreaInPoints();
    if (nested) {
        const float minX = std::max(clip.getMinX(), parent.getMinX());
        const float minY = std::max(clip.getMinY(), parent.getMinY());
        const float maxX = std::min(clip.getMaxX(), parent.getMaxX());
        const float maxY = std::min(clip.getMaxY(), parent.getMaxY());
        // The overlap of both rectangles: a parent from x 0 to 100 and a text area from 50 to 250
        // leave 50 to 100. If they do not meet, the size becomes zero and no text shows.
        clip = VLRect(minX, minY, std::max(maxX - minX, 0.0f), std::max(maxY - minY, 0.0f));
    } else {
        glEnable(GL_SCISSOR_TEST);
    }
    view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    VLTextFieldTTF::visit();
    // Quads still in the batch have to be drawn before the scissor changes again, or they would be
    // cut by the wrong rectangle.
    vlGLFlushQuadBatch();
    if (nested) {
        view->setScissorInPoints(parent.origin.x, parent.origin.y, parent.size.width, parent.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

VLEditBoxImplLinux::~VLEditBoxImplLinux()
{
    // No field was made, so nothing was registered or retained.
    if (textField == nullptr) {
        return;
    }
    // The surface has to forget the field before this reference to it goes. Disowning comes before
    // the release because the release need not be the last one.
    if (VLSurfaceView* surface = hostSurface()) {
        surface->removeTextField(textField);
    }
    textField->disown();
    textField->release();
}

// The field comes first because the labels take their font name from it, and setContentSize comes
// last because it positions all three. On a failure after the field is made, the destructor still
// releases it.
bool VLEditBoxImplLinux::initWithSize(const VLSize& size)
{
    // Two thirds of the box height: a box 60 high gets a font size of 40.
    const float fontSize = size.height * 2 / 3;
    textField = CustomUITextField::create(this, kSystemFontName, fontSize);
    VL_RETURN_FALSE_IF(textField == nullptr, "no text field for the edit box");
    // The field arrives autoreleased; this reference is the one the destructor gives back.
    textField->retain();
    textField->setDelegate(this);
    textField->setAnchorPoint(VLPoint(0, 0.5f));
    textField->setColor(vlWHITE);
    textField->setVisible(false);
    editBox->addChild(textField, kLabelZOrder);
    initInactiveLabels(size);
    VL_RETURN_FALSE_IF(textLabel == nullptr || placeholderLabel == nullptr, "no labels for the edit box");
    setContentSize(size);
    return true;
}

void VLEditBoxImplLinux::initInactiveLabels(const VLSize& size)
{
    const char* fontName = textField->getFontName();
    // Truncated to a whole size: a height of 50 gives 33. The setFont call at the end gives the
    // field that same size, in place of the 33.3 it was created with, so text keeps its size when
    // editing starts.
    const auto fontSize = static_cast<int>(size.height * 2 / 3);
    textLabel = inactiveLabel(fontName, static_cast<float>(fontSize), vlWHITE);
    placeholderLabel = inactiveLabel(fontName, static_cast<float>(fontSize), kPlaceholderColor);
    // Leaves before either label is added or used; initWithSize tests the same two pointers and
    // fails.
    if (textLabel == nullptr || placeholderLabel == nullptr) {
        return;
    }
    textLabel->setVisible(false);
    editBox->addChild(textLabel, kLabelZOrder);
    editBox->addChild(placeholderLabel, kLabelZOrder);
    setFont(fontName, fontSize);
}

void VLEditBoxImplLinux::placeInactiveLabels()
{
    // One spot for the field and both labels, so the text does not jump when they are swapped. In
    // a box 60 high it is (5, 30).
    const VLPoint place(kInset, contentSize.height / 2);
    textLabel->setPosition(place);
    placeholderLabel->setPosition(place);
    textField->setPosition(place);
}

void VLEditBoxImplLinux::setInactiveText()
{
    const std::string text = textField->getString();
    if (textField->isSecureTextEntry()) {
        std::string mask;
        for (size_t i = 0; i < text.size(); ++i) {
            mask += kPasswordMask;
        }
        textLabel->setString(mask.c_str());
    } else {
        textLabel->setString(text.c_str());
    }
    // Long text is cut on the right rather than run past the box.
    const float maxWidth = contentSize.width - 2 * kInset;
    // Measured after setString, so the width is that of the new text. In a box 100 wide the limit
    // is 90: a text 140 wide keeps its left 90, and one 60 wide is left alone.
    VLRect shown = textLabel->getTextureRect();
    if (shown.size.width > maxWidth) {
        shown.size.width = maxWidth;
        textLabel->setTextureRect(shown);
    }
}

// Shows exactly one of the two labels. The text label is refilled only when there is text, as it
// stays hidden otherwise.
void VLEditBoxImplLinux::showInactiveLabels()
{
    const bool hasText = textField->getString()[0] != '\0';
    if (hasText) {
        setInactiveText();
    }
    textLabel->setVisible(hasText);
    placeholderLabel->setVisible(!hasText);
}

void VLEditBoxImplLinux::setFont(const char* fontName, int fontSize)
{
    const auto size = static_cast<float>(fontSize);
    // An empty name selects the system font for the field, while the labels receive the name as
    // given. The name must not be null, as its first character is read.
    textField->setFontName(fontName[0] != '\0' ? fontName : kSystemFontName);
    textField->setFontSize(size);
    for (VLLabelTTF* label : {textLabel, placeholderLabel}) {
        label->setFontName(fontName);
        label->setFontSize(size);
    }
}

void VLEditBoxImplLinux::setFontColor(const vlColor3B& color)
{
    textField->setColor(color);
    textLabel->setColor(color);
}

void VLEditBoxImplLinux::setPlaceholderFontColor(const vlColor3B& color)
{
    placeholderLabel->setColor(color);
}

void VLEditBoxImplLinux::setInputMode(EditBoxInputMode mode)
{
    textField->traits().keyboardType = keyboardTypeOf(mode);
}

// Each flag sets its own trait and leaves the others, so flags given in separate calls add up. A
// flag without a case changes nothing.
void VLEditBoxImplLinux::setInputFlag(EditBoxInputFlag flag)
{
    VLTextInputTraits& traits = textField->traits();
    switch (flag) {
    case kEditBoxInputFlagPassword:
        textField->setSecureTextEntry(true);
        break;
    case kEditBoxInputFlagSensitive:
        traits.autocorrectionType = 1;
        break;
    case kEditBoxInputFlagInitialCapsWord:
        traits.autocapitalizationType = 1;
        break;
    case kEditBoxInputFlagInitialCapsSentence:
        traits.autocapitalizationType = 2;
        break;
    case kEditBoxInputFlagInitialCapsAllCharacters:
        traits.autocapitalizationType = 3;
        break;
    default:
        break;
    }
}

void VLEditBoxImplLinux::setReturnType(KeyboardReturnType kind)
{
    textField->traits().returnKeyType = returnKeyTypeOf(kind);
}

void VLEditBoxImplLinux::setText(const char* text)
{
    textField->setString(text);
    // A visible field means editing is going on, and the labels have to stay hidden then;
    // onEndEditing fills them from the field later.
    if (!textField->isVisible()) {
        showInactiveLabels();
    }
}

void VLEditBoxImplLinux::setPlaceHolder(const char* text)
{
    textField->setPlaceHolder(text);
    placeholderLabel->setString(text);
}

void VLEditBoxImplLinux::setContentSize(const VLSize& size)
{
    contentSize = size;
    placeInactiveLabels();
}

// Only refills and cuts the text label. Which label is visible does not change here.
void VLEditBoxImplLinux::onEnter()
{
    if (textField->getString()[0] != '\0') {
        setInactiveText();
    }
}

void VLEditBoxImplLinux::openKeyboard()
{
    // editState is set in textFieldDidBeginEditing, once the field has attached, and not in this
    // method.
    if (editState) {
        return;
    }
    textLabel->setVisible(false);
    placeholderLabel->setVisible(false);
    // The field is shown and registered before it attaches, because attaching already reports the
    // beginning to the listeners.
    textField->setVisible(true);
    VLSurfaceView* surface = hostSurface();
    if (surface != nullptr) {
        surface->addTextField(textField);
    }
    // The listeners told of the change may remove the box.
    editBox->retain();
    if (!textField->attachWithIME()) {
        // Another field keeps the keyboard.
        if (surface != nullptr) {
            surface->removeTextField(textField);
        }
        // No beginning was reported, so no end is either: only the field and labels go back.
        onEndEditing();
    }
    // Has to stay the last statement: if a listener removed the box, this may free it and this
    // object with it.
    editBox->release();
}

void VLEditBoxImplLinux::closeKeyboard()
{
    // Detaching leads through didDetachWithIME to textFieldDidEndEditing, which sends the events
    // and restores the labels.
    textField->detachWithIME();
    if (VLSurfaceView* surface = hostSurface()) {
        surface->removeTextField(textField);
    }
}

void VLEditBoxImplLinux::onEndEditing()
{
    textField->setVisible(false);
    showInactiveLabels();
}

void VLEditBoxImplLinux::doAnimationWhenKeyboardMove(float duration, float distance)
{
    // A box that is not being edited ignores a distance of 120 but still passes on -120, so a move
    // the other way gets through after editing has ended.
    if (!editState && distance >= 0) {
        return;
    }
    if (VLSurfaceView* surface = hostSurface()) {
        surface->doAnimationWhenKeyboardMove(duration, distance);
    }
}

// Undoes the steps of surfaceFrame after taking off the inset. With a scale of 2, a viewport at
// (0, 0) and a frame 600 high, the area of 380 x 60 at (210, 430) has its bottom at 600 - 490 =
// 110, which gives 190 x 30 at (105, 55) in world points.
VLRect VLEditBoxImplLinux::textAreaInPoints()
{
    VLEGLViewProtocol* view = hostView();
    if (view == nullptr) {
        return VLRect();
    }
    // Back from the surface (origin top left) to world points.
    const VLRect area = textField->editingRectForBounds(surfaceFrame());
    const VLRect& viewport = view->getViewPortRect();
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const float bottom = view->getFrameSize().height - area.getMaxY();
    return VLRect((area.getMinX() - viewport.origin.x) / sx, (bottom - viewport.origin.y) / sy, area.size.width / sx,
                  area.size.height / sy);
}

// World y grows upwards and surface y downwards, so the box's top edge is turned over against the
// frame height. With a scale of 2, a viewport at (0, 0) and a frame 600 high, a box of 200 x 40 at
// (100, 50) has its top at 180, which gives 400 x 80 at (200, 420).
VLRect VLEditBoxImplLinux::surfaceFrame()
{
    VLEGLViewProtocol* view = hostView();
    if (view == nullptr) {
        return VLRect();
    }
    const VLSize size = editBox->getContentSize();
    const VLRect world =
        VLRectApplyAffineTransform(VLRect(0, 0, size.width, size.height), editBox->nodeToWorldTransform());
    const VLRect& viewport = view->getViewPortRect();
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const float top = world.getMaxY() * sy + viewport.origin.y;
    return VLRect(world.getMinX() * sx + viewport.origin.x, view->getFrameSize().height - top, world.size.width * sx,
                  world.size.height * sy);
}

void VLEditBoxImplLinux::textFieldDidBeginEditing()
{
    editState = true;
    // The keyboard is up for another box: its will-show notice comes again,
    // so the view adjusts for this one.
    VLSurfaceView* surface = hostSurface();
    // Read before the listeners run, as they may change the keyboard's state.
    const bool replay = surface != nullptr && surface->isKeyboardShown();
    sendKeepingBox([&] {
        if (delegate != nullptr) {
            delegate->editBoxEditingDidBegin(editBox);
        }
        sendScriptEvent("began");
        // A listener may have ended the editing by now, and then the view must not move for this
        // box.
        if (replay && editState) {
            surface->doAnimationWhenAnotherEditBeClicked();
        }
    });
}

void VLEditBoxImplLinux::textFieldDidEndEditing()
{
    // Cleared before the events, so a listener that asks isEditing gets false and may open the
    // keyboard again.
    editState = false;
    sendKeepingBox([&] {
        if (delegate != nullptr) {
            delegate->editBoxEditingDidEnd(editBox);
        }
        // The first call may have cleared or replaced the delegate.
        if (delegate != nullptr) {
            delegate->editBoxReturn(editBox);
        }
        sendScriptEvent("ended");
        sendScriptEvent("return");
        // Comes after the events: text a listener sets is stored in the still visible field, and
        // the labels pick it up here.
        onEndEditing();
    });
}

void VLEditBoxImplLinux::textFieldTextChanged()
{
    sendKeepingBox([&] {
        if (delegate != nullptr) {
            delegate->editBoxTextChanged(editBox, getText());
        }
        sendScriptEvent("changed");
    });
}

// The senders read the delegate member again at each step, because a listener may replace it; the
// object kept alive is the one set when sending began.
template <typename Send>
void VLEditBoxImplLinux::sendKeepingBox(const Send& send)
{
    // A listener may remove the box or let go of its delegate: both stay
    // until the events are sent.
    VLKeepAlive alive(editBox, delegate);
    send();
}

// True refuses the insert, and the text is then refused whole, not shortened: with a limit of 5
// and "abc" in the field, "de" fits and "def" (6) does not. A limit of 0 lets only the newline
// through.
bool VLEditBoxImplLinux::onTextFieldInsertText(VLTextFieldTTF*, const char* text, int length)
{
    // The newline ends the editing and is never inserted.
    if (maxLength < 0 || (length == 1 && text[0] == '\n')) {
        return false;
    }
    const char* current = textField->getString();
    const int newLength =
        utf16Length(current, std::char_traits<char>::length(current)) + utf16Length(text, static_cast<size_t>(length));
    return newLength > maxLength;
}

void VLEditBoxImplLinux::sendScriptEvent(const char* name)
{
    // A handler of 0 means that no script listens.
    const int handler = editBox->getScriptEditBoxHandler();
    VLScriptEngineProtocol* engine = VLScriptEngineManager::sharedManager()->getScriptEngine();
    if (handler != 0 && engine != nullptr) {
        engine->executeEvent(handler, name, editBox, nullptr);
    }
}

}  // namespace vela::extension
