/*
 * Listens for the close notice from each entry on and closes the panel.
 */
#include "view/social/CSocialPanel.h"

#include "view/social/SocialViewNotices.h"

void CSocialPanel::onEnter()
{
    BaseView::onEnter();
    observe(SocialViewNotices::kCloseSocialPanel, [this] { onClosePanel(); });
}

void CSocialPanel::onClosePanel()
{
    close();
}
