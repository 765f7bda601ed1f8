#pragma once

#include "cocoa/VLTypes.h"

#include <cstdint>

namespace vela {

// Own and displayed colour and opacity. The displayed values are the own
// ones modulated by the parent's displayed values when cascading is on;
// a node with cascading on passes its displayed values on to every child
// that implements this interface.
class VLRGBAProtocol {
public:
    virtual ~VLRGBAProtocol() = default;

    virtual void setColor(const vlColor3B& color) = 0;
    virtual const vlColor3B& getColor() = 0;
    virtual const vlColor3B& getDisplayedColor() = 0;
    virtual uint8_t getDisplayedOpacity() = 0;
    virtual uint8_t getOpacity() = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    // Whether opacity is premultiplied into the colour when drawing.
    virtual void setOpacityModifyRGB(bool value) = 0;
    virtual bool isOpacityModifyRGB() = 0;
    virtual bool isCascadeColorEnabled() = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual void updateDisplayedColor(const vlColor3B& parentColor) = 0;
    virtual bool isCascadeOpacityEnabled() = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

// The blend function of a node that draws with blending.
class VLBlendProtocol {
public:
    virtual ~VLBlendProtocol() = default;

    virtual void setBlendFunc(vlBlendFunc blendFunc) = 0;
    virtual vlBlendFunc getBlendFunc() = 0;
};

}  // namespace vela
