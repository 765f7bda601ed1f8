/*
 * Logs a message box, then hands it to the registered presenter, if there is one.
 */
#include "platform/VLCommon.h"

namespace vela {

namespace {

VLMessageBoxPresenter s_presenter = nullptr;

}  // namespace

void VLSetMessageBoxPresenter(VLMessageBoxPresenter presenter)
{
    s_presenter = presenter;
}

void VLMessageBox(const char* message, const char* title)
{
    // Null strings are logged as empty but reach the presenter unchanged.
    VLLog("[%s] %s", title ? title : "", message ? message : "");
    if (s_presenter) {
        s_presenter(message, title);
    }
}

}  // namespace vela
