#pragma once

#include "cocoa/VLGeometry.h"

#include <string>
#include <vector>

namespace vela {
class VLNode;
namespace ui {
class Widget;
}
}  // namespace vela

namespace vela::test {

// A word drawn into a shown picture, where the stand-ins' table of words (res/standin_words.json, written by
// tools/make_standin_res.py) says the picture holds it.
struct PictureWord {
    std::string word;
    VLRect box;         // the whole word in the design area
    VLRect seen;        // the part of it the clipping panels above and the picture's shown part leave
    VLNode* picture;    // the sprite, or nine-slice sprite, that shows it
    ui::Widget* owner;  // the nearest widget at or above the picture, or null
    std::string path;   // the widgets' names from the node down, for the report
};

// The words of the shown pictures under the node, in the tree's order; a word wholly clipped away is not
// shown. A picture faded out, or under a faded-out widget, shows none.
std::vector<PictureWord> pictureWords(VLNode* node);

}  // namespace vela::test
