/*
 * Loads the shared frame of a mall page and lets a page add its own layout beside it in the same
 * touch group.
 */
#include "view/mall/BaseMallTabPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"

using namespace vela;

bool BaseMallTabPanel::init()
{
    if (!TouchGroup::init() || !frame.load("BaseMallTabPanel", kLayout)) {
        return false;
    }
    frame.attachTo(this, 0);
    rightPanelImage = frame.find<ui::ImageView>("right_panel");
    save = frame.find<ui::Widget>("button_save");
    if (!rightPanelImage || !save) {
        return false;
    }
    save->setEnabled(false);
    setContentSize(frame.root()->getSize());
    return true;
}

// The caller keeps the ViewLayout; the touch group is handed its root widget.
ui::Widget* BaseMallTabPanel::addPageLayout(ViewLayout& layout, const char* view, const char* file)
{
    if (!layout.load(view, file)) {
        return nullptr;
    }
    addWidget(layout.root());
    return layout.root();
}
