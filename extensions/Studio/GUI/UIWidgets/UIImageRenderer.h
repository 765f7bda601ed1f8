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

// Turning nine-slice on fixes the widget's size and keeps in prevIgnoreSize
// whether it followed its image before; turning it off gives that back.
void adaptSizeToScale9(Widget* widget, bool scale9, bool& prevIgnoreSize);

// Sets the cap insets where the renderer is a nine-slice sprite.
void setRendererCapInsets(VLNode* renderer, const VLRect& capInsets);

// A plain sprite flips itself; a nine-slice renderer is mirrored by a scale of -1.
void flipRendererX(VLNode* renderer, bool flipped);
void flipRendererY(VLNode* renderer, bool flipped);

}  // namespace vela::ui
