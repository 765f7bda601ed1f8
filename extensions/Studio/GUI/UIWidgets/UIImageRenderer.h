#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::ui {

// The image renderer the image widgets share: a plain VLSprite or a
// VLScale9Sprite, made, loaded, scaled and flipped here so that every
// widget treats missing images the same way. Main thread only.

// A new autoreleased renderer of the asked kind, without image.
VLNode* createImageRenderer(bool scale9);

// Loads a file (type 0) or a cached sprite frame (type 1) into the renderer;
// a nine-slice renderer then takes the cap insets. A sprite frame that is
// not cached, or a file that does not load, keeps the renderer's old image
// and logs; other types load nothing.
void loadRendererImage(VLNode* renderer, const char* fileName, TextureResType type, const VLRect& capInsets);

// Scales the renderer so that an image of `imageSize` covers `size`; scale 1
// for an image without area, which has nothing to divide by.
void scaleRendererTo(VLNode* renderer, const VLSize& size, const VLSize& imageSize);

// The fit of a renderer that draws its own content (text, an image): an
// ignored size takes the renderer's size at scale 1; a set size stretches
// the renderer to it.
void fitRendererToWidget(VLNode* renderer, bool ignoreSize, VLSize& widgetSize);

// Turning nine-slice on fixes the widget's size; turning it off gives back
// prevIgnoreSize. Returns the setting to go back to: the widget's own when
// turned on (read before the widget's ignoreContentAdaptWithSize, which may
// store its own value), else prevIgnoreSize.
bool adaptSizeToScale9(Widget* widget, bool scale9, bool prevIgnoreSize);

// A clone's nine-slice setting: setScale9(scale9) stores the clone's own
// ignore-size setting as the one to go back to, so the model's replaces it after.
template <typename SetScale9>
void copyScale9Setting(SetScale9 setScale9, bool scale9, bool modelPrevIgnoreSize, bool& prevIgnoreSize)
{
    setScale9(scale9);
    prevIgnoreSize = modelPrevIgnoreSize;
}

// Sets the cap insets where the renderer is a nine-slice sprite.
void setRendererCapInsets(VLNode* renderer, const VLRect& capInsets);

// A plain sprite flips itself; a nine-slice renderer is mirrored by a scale of -1.
void flipRendererX(VLNode* renderer, bool flipped);
void flipRendererY(VLNode* renderer, bool flipped);

}  // namespace vela::ui
