#pragma once

#include "base_nodes/VLProtocols.h"
#include "cocoa/VLArray.h"

namespace vela {

// Adds own and displayed colour and opacity with cascading to a node class
// (VLNodeRGBA over VLNode, VLLayerRGBA over VLLayer). A displayed channel is
// own x parent / 255, truncated. The parent counts only when it implements
// VLRGBAProtocol and cascades itself; otherwise white and 255 stand in.
// Subclasses that premultiply override the opacity-modifies-RGB pair.
template <typename Base>
class VLRGBANode : public Base, public VLRGBAProtocol {
public:
    uint8_t getOpacity() override { return realOpacity; }
    uint8_t getDisplayedOpacity() override { return displayedOpacity; }
    void setOpacity(uint8_t opacity) override
    {
        realOpacity = displayedOpacity = opacity;
        if (cascadeOpacityEnabled) {
            VLRGBAProtocol* parent = rgbaParent();
            updateDisplayedOpacity(parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255);
        }
    }
    void updateDisplayedOpacity(uint8_t parentOpacity) override
    {
        displayedOpacity = modulate(realOpacity, parentOpacity);
        if (cascadeOpacityEnabled) {
            forEachRGBAChild([this](VLRGBAProtocol* child) { child->updateDisplayedOpacity(displayedOpacity); });
        }
    }
    bool isCascadeOpacityEnabled() override { return cascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacityEnabled = enabled; }

    const vlColor3B& getColor() override { return realColor; }
    const vlColor3B& getDisplayedColor() override { return displayedColor; }
    void setColor(const vlColor3B& color) override
    {
        realColor = displayedColor = color;
        if (cascadeColorEnabled) {
            VLRGBAProtocol* parent = rgbaParent();
            updateDisplayedColor(parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : vlWHITE);
        }
    }
    void updateDisplayedColor(const vlColor3B& parentColor) override
    {
        displayedColor = {modulate(realColor.r, parentColor.r), modulate(realColor.g, parentColor.g),
                          modulate(realColor.b, parentColor.b)};
        if (cascadeColorEnabled) {
            forEachRGBAChild([this](VLRGBAProtocol* child) { child->updateDisplayedColor(displayedColor); });
        }
    }
    bool isCascadeColorEnabled() override { return cascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { cascadeColorEnabled = enabled; }

    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    // Own and displayed values back to opaque white, cascading off, through
    // the virtual setters.
    void resetRGBA()
    {
        displayedOpacity = realOpacity = 255;
        displayedColor = realColor = vlWHITE;
        setCascadeOpacityEnabled(false);
        setCascadeColorEnabled(false);
    }

    uint8_t displayedOpacity = 255;
    uint8_t realOpacity = 255;
    vlColor3B displayedColor = vlWHITE;
    vlColor3B realColor = vlWHITE;
    bool cascadeColorEnabled = false;
    bool cascadeOpacityEnabled = false;

private:
    static uint8_t modulate(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255.0); }

    // Any class implementing the protocol takes part, not only this family.
    VLRGBAProtocol* rgbaParent() { return dynamic_cast<VLRGBAProtocol*>(this->getParent()); }

    template <typename Fn>
    void forEachRGBAChild(Fn fn)
    {
        VLArray* kids = this->getChildren();
        if (!kids) {
            return;
        }
        for (VLObject* child : *kids) {
            if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(child)) {
                fn(rgba);
            }
        }
    }
};

}  // namespace vela
