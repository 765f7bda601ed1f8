/*
 * Keeps up to three image nodes as children in the same place and picks the one to show by
 * switching visibility. Every init path ends in initWithNormalSprite, which fills the slots
 * through the setters; the file and sprite-frame variants only make sprites and hand them on. A
 * setter brings the child list and its slot into line, then has updateImagesVisibility choose the
 * image for the enabled state. selected() and unselected() switch visibility themselves, so
 * replacing an image while an enabled item is selected brings the normal look back.
 */
#include "menu_nodes/VLMenuItemSprite.h"

#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {

namespace {
// A new image is added before the old one goes, so for a moment two children share a tag; the
// setters therefore remove the old one by pointer, not by tag.
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;

void setShown(VLNode* image, bool visible)
{
    if (image) {
        image->setVisible(visible);
    }
}

VLSprite* spriteOf(const char* file)
{
    return file ? VLSprite::create(file) : nullptr;
}
}  // namespace

// ---- VLMenuItemSprite ----

VLMenuItemSprite* VLMenuItemSprite::create(VLNode* normal, VLNode* selected, VLNode* disabled)
{
    return create(normal, selected, disabled, nullptr, nullptr);
}

VLMenuItemSprite* VLMenuItemSprite::create(VLNode* normal, VLNode* selected, VLNode* disabled, VLObject* target,
                                           SEL_MenuHandler selector)
{
    auto* item = new VLMenuItemSprite();
    return vlAutoreleasedIfInit(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

bool VLMenuItemSprite::initWithNormalSprite(VLNode* normal, VLNode* selected, VLNode* disabled, VLObject* target,
                                            SEL_MenuHandler selector)
{
    if (!initWithTarget(target, selector)) {
        return false;
    }
    // The normal image goes in first because replaceImage compares against it. With one node given
    // as both normal and selected, the selected slot stays null and selected() keeps showing the
    // normal image. In the other order the node would already have a parent and setNormalImage
    // would refuse it.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normalImage) {
        setContentSize(normalImage->getContentSize());
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void VLMenuItemSprite::replaceImage(VLNode*& slot, VLNode* image, int tag)
{
    if (image == normalImage || image == slot) {
        return;
    }
    // A node in another slot or under another parent would be freed while still stored.
    VL_RETURN_IF(image && image->getParent(), , "the image already has a parent");
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(vlp(0, 0));
    }
    if (slot) {
        removeChild(slot, true);
    }
    // The slots are plain pointers and do not keep a node alive, so the slot must change before
    // updateImagesVisibility reads it: the removed node may be gone by now.
    slot = image;
    updateImagesVisibility();
}

VLNode* VLMenuItemSprite::getNormalImage() const
{
    return normalImage;
}

// Unlike replaceImage, this also resizes the item. Null removes the image but leaves the content
// size as it was.
void VLMenuItemSprite::setNormalImage(VLNode* image)
{
    if (image == normalImage) {
        return;
    }
    VL_RETURN_IF(image && image->getParent(), , "the image already has a parent");
    if (image) {
        addChild(image, 0, kNormalTag);
        image->setAnchorPoint(vlp(0, 0));
        setContentSize(image->getContentSize());
    }
    if (normalImage) {
        removeChild(normalImage, true);
    }
    normalImage = image;
    updateImagesVisibility();
}

VLNode* VLMenuItemSprite::getSelectedImage() const
{
    return selectedImage;
}

void VLMenuItemSprite::setSelectedImage(VLNode* image)
{
    replaceImage(selectedImage, image, kSelectedTag);
}

VLNode* VLMenuItemSprite::getDisabledImage() const
{
    return disabledImage;
}

void VLMenuItemSprite::setDisabledImage(VLNode* image)
{
    replaceImage(disabledImage, image, kDisabledTag);
}

void VLMenuItemSprite::updateImagesVisibility()
{
    if (enabled) {
        setShown(normalImage, true);
        setShown(selectedImage, false);
        setShown(disabledImage, false);
    } else if (disabledImage) {
        setShown(normalImage, false);
        setShown(selectedImage, false);
        setShown(disabledImage, true);
    } else {
        setShown(normalImage, true);
        setShown(selectedImage, false);
    }
}

// Without a normal image no visibility changes, so a selected image on its own is not brought up
// here.
void VLMenuItemSprite::selected()
{
    VLMenuItem::selected();
    if (!normalImage) {
        return;
    }
    setShown(disabledImage, false);
    if (selectedImage) {
        normalImage->setVisible(false);
        selectedImage->setVisible(true);
    } else {
        normalImage->setVisible(true);
    }
}

void VLMenuItemSprite::unselected()
{
    VLMenuItem::unselected();
    if (!normalImage) {
        return;
    }
    normalImage->setVisible(true);
    setShown(selectedImage, false);
    setShown(disabledImage, false);
}

// Returning on an equal value keeps a selection on screen: updateImagesVisibility would hide the
// selected image of an enabled item. The base call comes first because that method reads the
// enabled state.
void VLMenuItemSprite::setEnabled(bool value)
{
    if (value == enabled) {
        return;
    }
    VLMenuItem::setEnabled(value);
    updateImagesVisibility();
}

// ---- VLMenuItemImage ----

VLMenuItemImage* VLMenuItemImage::create()
{
    auto* item = new VLMenuItemImage();
    return vlAutoreleasedIfInit(item, item->init());
}

VLMenuItemImage* VLMenuItemImage::create(const char* normalFile, const char* selectedFile)
{
    return create(normalFile, selectedFile, nullptr, nullptr, nullptr);
}

VLMenuItemImage* VLMenuItemImage::create(const char* normalFile, const char* selectedFile, const char* disabledFile)
{
    return create(normalFile, selectedFile, disabledFile, nullptr, nullptr);
}

VLMenuItemImage* VLMenuItemImage::create(const char* normalFile, const char* selectedFile, VLObject* target,
                                         SEL_MenuHandler selector)
{
    return create(normalFile, selectedFile, nullptr, target, selector);
}

VLMenuItemImage* VLMenuItemImage::create(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                         VLObject* target, SEL_MenuHandler selector)
{
    auto* item = new VLMenuItemImage();
    return vlAutoreleasedIfInit(item,
                                item->initWithNormalImage(normalFile, selectedFile, disabledFile, target, selector));
}

// On a new item the null images equal the empty slots, so the setters return at once and the size
// is not set until a normal image arrives.
bool VLMenuItemImage::init()
{
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool VLMenuItemImage::initWithNormalImage(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                          VLObject* target, SEL_MenuHandler selector)
{
    return initWithNormalSprite(spriteOf(normalFile), spriteOf(selectedFile), spriteOf(disabledFile), target, selector);
}

// The sprite is made anew on each call, so giving the same frame twice still replaces the image.
void VLMenuItemImage::setNormalSpriteFrame(VLSpriteFrame* frame)
{
    setNormalImage(VLSprite::createWithSpriteFrame(frame));
}

void VLMenuItemImage::setSelectedSpriteFrame(VLSpriteFrame* frame)
{
    setSelectedImage(VLSprite::createWithSpriteFrame(frame));
}

void VLMenuItemImage::setDisabledSpriteFrame(VLSpriteFrame* frame)
{
    setDisabledImage(VLSprite::createWithSpriteFrame(frame));
}

}  // namespace vela
