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
// The built-in setters below (common, colour and one per class) read the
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
    virtual void setPropsForPageViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForScrollViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);
    virtual void setPropsForListViewFromJsonDictionary(ui::Widget* widget, const rapidjson::Value& options);

private:
    // The reader of a node: by class name, else by the widget's class (custom is then set).
    WidgetReaderProtocol* readerOf(const std::string& classname, ui::Widget* widget, bool& custom) const;
    void readBinaryMember(const StudioLoader* loader, const stExpStudioNode& child, const char* fileName, float& width,
                          float& height, ui::Widget*& root);

    // An image object ("resourceType", "path") by the widget readers' rule:
    // the frame name, filePath + path for a file, or "" (nothing to load)
    // for none, an empty path or another type.
    Image imageOf(const rapidjson::Value& options, const char* key) const;
    // The file of an image object that must be a file; "" otherwise.
    std::string filePathOf(const rapidjson::Value& options, const char* key) const;
};

}  // namespace vela::extension
