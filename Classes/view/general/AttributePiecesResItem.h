#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <string>

namespace vela::ui {
class ListView;
}

// The pieces tab of a general's attribute option panel: where the pieces
// that activate the general are gained, a source row each
// (AttributePiecesResTitleItem), those that cannot be entered yet first; a
// tap on a row goes there. A general that is not owned, or pieces without
// sources, show the row that says there is none. Main thread only.
class AttributePiecesResItem : public vela::ui::Widget {
public:
    static constexpr const char* kLayout = "ui/leader_attribute_item_2_2.json";

    static AttributePiecesResItem* create(const std::string& generalId)
    {
        return vela::vlCreate<AttributePiecesResItem>(generalId);
    }
    using Widget::init;
    virtual bool init(const std::string& generalId);
    // Lists the sources of another general; the same id keeps the rows as they are.
    void setInfo(const std::string& generalId);
    vela::ui::ListView* list() const { return sourceList; }

private:
    ViewLayout layout;
    std::string generalId;
    vela::ui::ListView* sourceList = nullptr;
};
