#pragma once

#include "Reader/WidgetPropertiesReader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::extension {

// The tree reader of layout files written before editor version 0.2.5.0:
// images are plain names beside a "useMergedTexture" switch (sprite frame
// or file next to the layout), and every widget class has one of the base's
// built-in setters; neither the property readers nor custom classes take
// part. Binary exports of this format give no widget. Every setter can be
// replaced by a derived reader: the walk calls them through the virtual table.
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

protected:
    // An image name under the options' "useMergedTexture" switch: the frame
    // name as it stands, or filePath + name; "" (nothing to load) when empty.
    Image imageOf(const rapidjson::Value& options, const ImageKey& key) const override;
    // filePath + the name; "" when the name is empty.
    std::string fileOf(const rapidjson::Value& options, const ImageKey& key) const override;
    // Old files give atlas item sizes in pixels: over the content scale, truncated.
    int atlasItemSizeOf(const rapidjson::Value& options, const char* key) const override;
    const char* formatName() const override { return "WidgetPropertiesReader0250"; }

private:
    // The widget of an old class name with its setter applied, or null.
    ui::Widget* createWithProps(const char* classname, const rapidjson::Value& options);
};

}  // namespace vela::extension
