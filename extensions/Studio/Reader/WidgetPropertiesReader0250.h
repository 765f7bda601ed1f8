#pragma once

#include "Reader/WidgetPropertiesReader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::extension {

// The tree reader of layout files written before editor version 0.2.5.0:
// images are plain names beside a "useMergedTexture" switch (sprite frame
// or file next to the layout), and every widget class has a built-in setter
// here; neither the property readers nor custom classes take part. Binary
// exports of this format give no widget. Every setter can be replaced by a
// derived reader: the walk calls them through the virtual table.
class WidgetPropertiesReader0250 : public WidgetPropertiesReader {
public:
    ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) override;
    void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol*, ui::Widget*, const rapidjson::Value&) override {}
    void setPropsForAllCustomWidgetFromJsonDictionary(const std::string&, ui::Widget*, const rapidjson::Value&) override
    {}
    ui::Widget* createWidgetFromBinary(const StudioLoader*, const stExpStudioNode*, const char*) override
    {
        return nullptr;
    }
    ui::Widget* widgetFromBinary(const StudioLoader*, const stExpStudioNode*) override { return nullptr; }
    void setPropsForAllWidgetFromBinary(WidgetReaderProtocol*, ui::Widget*, const StudioLoader*,
                                        const stExpStudioNode*) override
    {}

    virtual void setPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setColorPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForButtonFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForCheckBoxFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForImageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelAtlasFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLabelBMFontFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForSliderFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForTextFieldFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForLayoutFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForScrollViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);

private:
    // The widget of an old class name with its setter applied, or null.
    ui::Widget* createWithProps(const char* classname, const rapidjson::Value& options);
    // An image name under the options' "useMergedTexture" switch: the frame
    // name as it stands, or filePath + name; "" (nothing to load) when empty.
    Image imageOf(const rapidjson::Value& options, const char* key) const;
};

}  // namespace vela::extension
