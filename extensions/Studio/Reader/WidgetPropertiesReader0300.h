#pragma once

#include "Reader/WidgetPropertiesReader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::extension {

// The tree reader of the current layout format (editor version 0.2.5.0 on),
// as JSON and as the binary export. The walk makes each node's widget
// through the object factory and hands its options to the class's property
// reader (found by class name, else by the widget's class, in which case the
// node's "customProperty" goes to the custom-widget hook); it sets no
// property itself. The binary walk takes members in file order, so design
// sizes after "widgetTree" do not count.
//
// The built-in setters (the base's, with the overrides below) read the
// current format's image objects with the old format's rules; the walk does
// not call them, a derived reader may.
class WidgetPropertiesReader0300 : public WidgetPropertiesReader {
public:
    ui::Widget* widgetFromJsonDictionary(const rapidjson::Value& data) override;
    void setPropsForAllWidgetFromJsonDictionary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                                const rapidjson::Value& options) override;
    void setPropsForAllCustomWidgetFromJsonDictionary(const std::string& classType, ui::Widget* widget,
                                                      const rapidjson::Value& customOptions) override;
    ui::Widget* createWidgetFromBinary(const StudioLoader* loader, const stExpStudioNode* root,
                                       const char* fileName) override;
    ui::Widget* widgetFromBinary(const StudioLoader* loader, const stExpStudioNode* node) override;
    void setPropsForAllWidgetFromBinary(WidgetReaderProtocol* reader, ui::Widget* widget, const StudioLoader* loader,
                                        const stExpStudioNode* options) override;

    // The common setter with the size and position types and percents and the layout parameter, not the size.
    void setPropsForWidgetFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    // Loads the image before the nine-slice switch.
    void setPropsForImageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    // With the nine-slice switch, cap insets and size.
    void setPropsForLoadingBarFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    // With the size ("adaptScreen": the window's) and the layout type.
    void setPropsForLayoutFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options) override;
    virtual void setPropsForPageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForListViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);

protected:
    // An image object ("resourceType", "path") by the widget readers' rule:
    // the frame name, filePath + path for a file, or "" (nothing to load)
    // for none, an empty path or another type.
    Image imageOf(const rapidjson::Value& options, const ImageKey& key) const override;
    // The file of an image object that must be a file; "" otherwise.
    std::string fileOf(const rapidjson::Value& options, const ImageKey& key) const override;
    // The option as it stands.
    int atlasItemSizeOf(const rapidjson::Value& options, const char* key) const override;
    const char* formatName() const override { return "WidgetPropertiesReader0300"; }

private:
    // The reader of a node: by class name, else by the widget's class (custom is then set).
    WidgetReaderProtocol* readerOf(const std::string& classname, ui::Widget* widget, bool& custom) const;
    void readBinaryMember(const StudioLoader* loader, const stExpStudioNode& child, const char* fileName, float& width,
                          float& height, ui::Widget*& root);
};

}  // namespace vela::extension
