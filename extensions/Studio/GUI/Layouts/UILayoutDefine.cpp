/*
 * Defines the one shared zero margin, with all four sides 0.
 */
#include "Studio/GUI/Layouts/UILayoutDefine.h"

namespace vela::ui {

const Margin MarginZero;

}  // namespace vela::ui
