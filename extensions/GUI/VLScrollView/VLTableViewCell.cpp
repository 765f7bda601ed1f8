/*
 * Builds a table cell whose index stays invalid until one is set.
 */
#include "GUI/VLScrollView/VLTableViewCell.h"

namespace vela::extension {

VLTableViewCell* VLTableViewCell::create()
{
    auto* cell = new VLTableViewCell();
    return vlAutoreleasedIfInit(cell, cell->init());
}

}  // namespace vela::extension
