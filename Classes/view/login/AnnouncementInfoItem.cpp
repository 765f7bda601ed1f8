/*
 * Measures the content first and lays the entry out from the result: the number of rows sets the
 * height of the text area and of the whole item, which a list needs to stack entries. Widths come
 * from throwaway labels in the content's font size. All positions hang from the top-left corner,
 * so y runs negative downwards.
 */
#include "view/login/AnnouncementInfoItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>

using vela::VLPoint;
using vela::VLSize;

namespace {

constexpr int kTitleFontSize = 22;

// The rows of one line of the content: 1, and those it overflows into.
int rowsOf(const std::string& line)
{
    // Rounds up, with at least one row so that a blank line keeps its height: a width of 0 gives
    // 1, 630 gives 1, 1300 gives ceil(2.06) = 3.
    return std::max(1, static_cast<int>(std::ceil(AnnouncementInfoItem::getLabelTextWidth(line) /
                                                  AnnouncementInfoItem::kContentWidth)));
}

vela::ui::ImageView* image(const char* file)
{
    vela::ui::ImageView* view = vela::ui::ImageView::create();
    view->loadTexture(file);
    return view;
}

}  // namespace

float AnnouncementInfoItem::getLabelTextWidth(const std::string& text)
{
    vela::ui::Label* label = vela::ui::Label::create();
    label->setFontSize(kContentFontSize);
    label->setText(text);
    return label->getContentSize().width;
}

int AnnouncementInfoItem::getContentRowCount(const std::string& content)
{
    int rows = 0;
    size_t start = 0;
    for (size_t brk = content.find('\n'); brk != std::string::npos; brk = content.find('\n', start)) {
        rows += rowsOf(content.substr(start, brk - start));
        start = brk + 1;
    }
    // Each break adds at least one row, so 0 here means that no break was found.
    if (rows == 0) {
        // No line break: the rows of the whole text, none for an empty one.
        return content.empty() ? 0 : rowsOf(content);
    }
    // Adds the text after the last break, even if empty: "a\nb" gives 2 rows, and so does "a\n".
    return rows + rowsOf(content.substr(start));
}

bool AnnouncementInfoItem::init(const std::string& title, const std::string& content)
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 1));
    const int rows = getContentRowCount(content);
    vela::VLLog("AnnouncementInfoItem::init---->rowCount:%d", rows);

    vela::ui::Label* titleLabel = vela::ui::Label::create();
    titleLabel->setFontSize(kTitleFontSize);
    titleLabel->setColor(vela::vlc3(129, 61, 20));
    titleLabel->setText(title);
    vela::ui::ImageView* left = image("ui/announcement_panel/title_base_1.png");
    vela::ui::ImageView* middle = image("ui/announcement_panel/title_base_2.png");
    vela::ui::ImageView* right = image("ui/announcement_panel/title_base_3.png");
    const VLSize leftSize = left->getSize();
    middle->setScale9Enabled(true);
    middle->setCapInsets(vela::VLRect(2, 2, 15, 43));
    // The title must have its text by now, as its width becomes the middle piece's. With sides 20
    // wide and a title of 200, the centres fall at x = 10, 120 and 230.
    middle->setSize(VLSize(titleLabel->getContentSize().width, leftSize.height));
    const float middleWidth = middle->getSize().width;
    const float rightWidth = right->getSize().width;
    left->setPosition(VLPoint(leftSize.width / 2, -leftSize.height / 2));
    middle->setPosition(VLPoint(leftSize.width + middleWidth / 2, -leftSize.height / 2));
    right->setPosition(VLPoint(leftSize.width + middleWidth + rightWidth / 2, -leftSize.height / 2));
    middle->addChild(titleLabel);
    addChild(left);
    addChild(middle);
    addChild(right);

    vela::ui::Label* text = vela::ui::Label::create();
    text->setAnchorPoint(VLPoint(0, 1));
    text->setFontSize(kContentFontSize);
    text->setColor(vela::vlc3(243, 231, 194));
    text->setTextHorizontalAlignment(vela::kVLTextAlignmentLeft);
    text->setTextVerticalAlignment(vela::kVLVerticalTextAlignmentTop);
    text->setTextAreaSize(VLSize(kContentWidth, rows * kRowHeight));
    text->setPosition(VLPoint(16, -56));
    text->setText(content);
    addChild(text);
    // Makes the widget keep the size set next instead of taking one from its content. Three rows
    // give 3 * 29.8 + 64 = 153.4.
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kContentWidth, rows * kRowHeight + 64));
    return true;
}
