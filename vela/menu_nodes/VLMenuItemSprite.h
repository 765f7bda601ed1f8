#pragma once

#include "menu_nodes/VLMenuItem.h"

namespace vela {

class VLSpriteFrame;

// An item showing one of three image nodes: the normal one, the selected
// one while the finger is over it, the disabled one while disabled (each
// falls back to the normal image when missing). The images are children
// with the tags 1, 2 and 3, anchored at their lower left; the item takes
// the normal image's size.
class VLMenuItemSprite : public VLMenuItem {
public:
    // Autoreleased. Any image but the normal one may be null.
    static VLMenuItemSprite* create(VLNode* normal, VLNode* selected, VLNode* disabled);
    static VLMenuItemSprite* create(VLNode* normal, VLNode* selected, VLNode* disabled, VLObject* target,
                                    SEL_MenuHandler selector);
    bool initWithNormalSprite(VLNode* normal, VLNode* selected, VLNode* disabled, VLObject* target,
                              SEL_MenuHandler selector);

    // Each setter replaces the image of its kind (the old one is removed
    // with cleanup); giving the current normal image, or the image the
    // kind already holds, does nothing.
    virtual VLNode* getNormalImage() const;
    virtual void setNormalImage(VLNode* image);
    virtual VLNode* getSelectedImage() const;
    virtual void setSelectedImage(VLNode* image);
    virtual VLNode* getDisabledImage() const;
    virtual void setDisabledImage(VLNode* image);
    // Shows the image the enabled state calls for.
    virtual void updateImagesVisibility();

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    VLNode* normalImage = nullptr;
    VLNode* selectedImage = nullptr;
    VLNode* disabledImage = nullptr;

private:
    // The selected or disabled image setter, slot being the member to set.
    void replaceImage(VLNode*& slot, VLNode* image, int tag);
};

// A sprite item whose images are sprites made from image files or sprite
// frames. A null file name, or one that cannot be loaded, gives no image.
class VLMenuItemImage : public VLMenuItemSprite {
public:
    // Autoreleased; create() has no images.
    static VLMenuItemImage* create();
    static VLMenuItemImage* create(const char* normalFile, const char* selectedFile);
    static VLMenuItemImage* create(const char* normalFile, const char* selectedFile, const char* disabledFile);
    static VLMenuItemImage* create(const char* normalFile, const char* selectedFile, VLObject* target,
                                   SEL_MenuHandler selector);
    static VLMenuItemImage* create(const char* normalFile, const char* selectedFile, const char* disabledFile,
                                   VLObject* target, SEL_MenuHandler selector);
    bool init() override;
    bool initWithNormalImage(const char* normalFile, const char* selectedFile, const char* disabledFile,
                             VLObject* target, SEL_MenuHandler selector);

    void setNormalSpriteFrame(VLSpriteFrame* frame);
    void setSelectedSpriteFrame(VLSpriteFrame* frame);
    void setDisabledSpriteFrame(VLSpriteFrame* frame);
};

}  // namespace vela
