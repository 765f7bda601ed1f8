#include "Studio/GUI/System/UIWidgetTypes.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIPageView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UICheckBox.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/GUI/UIWidgets/UISlider.h"
#include "Studio/GUI/UIWidgets/UITextField.h"

namespace vela::ui {

void registerWidgetTypes(extension::ObjectFactory* factory)
{
    // Creator functions, not the `Type` records: this may run during static
    // initialisation, before the records of other files are constructed.
    static const struct {
        const char* name;
        extension::ObjectFactory::Creator creator;
    } types[] = {
        {"Layout", &Layout::createInstance},         {"ScrollView", &ScrollView::createInstance},
        {"ListView", &ListView::createInstance},     {"PageView", &PageView::createInstance},
        {"Button", &Button::createInstance},         {"CheckBox", &CheckBox::createInstance},
        {"ImageView", &ImageView::createInstance},   {"Label", &Label::createInstance},
        {"LabelAtlas", &LabelAtlas::createInstance}, {"LabelBMFont", &LabelBMFont::createInstance},
        {"LoadingBar", &LoadingBar::createInstance}, {"Slider", &Slider::createInstance},
        {"TextField", &TextField::createInstance},
    };
    for (const auto& type : types) {
        extension::ObjectFactory::TInfo record;
        record._typeName = type.name;
        record._creator = type.creator;
        factory->registerType(record);
    }
}

}  // namespace vela::ui
