#pragma once

#include "base_nodes/VLAtlasNode.h"
#include "label_nodes/VLLabelProtocol.h"

#include <string>

namespace vela {

// The cheapest label: text drawn from a character-map image, a grid of
// equal cells holding consecutive character codes from a first one. Each
// byte of the text is one quad of the atlas node, advancing by the cell
// width, so the whole label draws in one call.
//
// The map is given directly (image, cell size, first character) or by a
// property list with "textureFilename" (beside the list), "itemWidth",
// "itemHeight" and "firstChar".
//
//     VLLabelAtlas* fps = VLLabelAtlas::create("60", "fonts/digits.png", 12, 32, '0');
//     fps->setString("59");
class VLLabelAtlas : public VLAtlasNode, public VLLabelProtocol {
public:
    VLLabelAtlas();
    ~VLLabelAtlas() override;

    // Autoreleased; null when the map cannot be loaded or read, or a cell is
    // empty or wider than the image.
    static VLLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    static VLLabelAtlas* create(const char* string, const char* fntFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* string, VLTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    // Sizes in the property list are pixels.
    bool initWithString(const char* string, const char* fntFile);

    void updateAtlasValues() override;

    // VLLabelProtocol; null is taken as the empty text.
    void setString(const char* label) override;
    const char* getString() override { return string.c_str(); }

private:
    std::string string;
    unsigned int mapStartChar = 0;
};

}  // namespace vela
