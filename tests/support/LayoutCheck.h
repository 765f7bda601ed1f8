#pragma once

#include <string>
#include <vector>

namespace vela {
class VLNode;
}

namespace vela::test {

class ViewStage;

// Two widgets of a view (by name) that its layout lays one over the other on
// purpose: two texts or buttons, or a button and what takes its presses
// ("" for another view's layer), or a list and the parent it passes.
struct StackedOnPurpose {
    const char* view;
    const char* first;
    const char* second;
};

// What is wrong with how a view on the stage lays out what it shows, a line a
// fault, none when all is well: a widget (its shown part, where a scroll or
// clipping panel cuts it) outside the 1280 x 720 screen; a label's text, or a
// list (a scroll view) and so its rows, outside its parent's box; a button's
// title past its button's edges; two shown labels or buttons over each other,
// unless `stacked` lists the pair; a shown picture drawn over a shown text
// or a button's title (unless listed, or `coveredTexts` is false); a shown button that a press
// at its centre does not reach (another widget, or another view, takes it);
// a shown label or button that a widget or an opaque picture of another view,
// or a plate of its own view that carries a text, drawn after it lies over (a
// picture that takes no touches hides it all the same), unless `stacked`
// lists the pair;
// and a word drawn into a shown picture (PictureWords.h) that a clipping
// panel, the screen's edge or its picture's shown part cuts, that a text, a
// button's title or another picture's word lies over, or that an opaque
// picture or plate drawn after it covers, unless `stacked` lists the pair
// (the word's widget and the other). The presses are cancelled, so no button
// acts.
std::vector<std::string> layoutFaults(ViewStage& stage, VLNode* view, const std::string& viewName,
                                      const std::vector<StackedOnPurpose>& stacked = {}, bool coveredTexts = true);

}  // namespace vela::test
