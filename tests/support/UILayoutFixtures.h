#pragma once

// Layout files of the current format written by the tests, the fuzz seeds
// and the reader benchmark: one layout that holds every widget class with
// common and own keys, and a generated layout of many widgets.

#include <string>

namespace vela::test {

// One node of a current-format layout: every common key spelled out (the
// binary export has no defaults, so a key left out would leave the widget's
// own value there and the JSON default here), then the class's own keys.
inline std::string layoutNode(const std::string& classname, const std::string& name, int x, int y, int width,
                              int height, const std::string& own = "", const std::string& children = "")
{
    const int n = static_cast<int>(name.size());
    std::string node = R"({"classname": ")" + classname + R"(", "options": {"name": ")" + name + R"(", "tag": )" +
                       std::to_string(n) + R"(, "actiontag": )" + std::to_string(100 + n) + R"(, "touchAble": )" +
                       (n % 2 ? "true" : "false") + R"(, "x": )" + std::to_string(x) + R"(, "y": )" +
                       std::to_string(y) + R"(, "width": )" + std::to_string(width) + R"(, "height": )" +
                       std::to_string(height) + R"(, "scaleX": 1.5, "scaleY": 0.5,
        "rotation": )" +
                       std::to_string(n * 5) + R"(, "visible": true, "ZOrder": )" + std::to_string(n % 4) +
                       R"(, "colorR": 200, "colorG": )" + std::to_string(n * 10) + R"(, "colorB": 90,
        "opacity": 250, "anchorPointX": 0.25, "anchorPointY": 0.75, "flipX": false, "flipY": false)";
    if (!own.empty()) {
        node += ", " + own;
    }
    node += "}";
    if (!children.empty()) {
        node += R"(, "children": [)" + children + "]";
    }
    return node + "}";
}

// A texture-data object naming the sprite frame "cell.png".
inline std::string cellImage(const char* key)
{
    return std::string("\"") + key + R"(": {"path": "cell.png", "plistFile": "", "resourceType": 1})";
}

// The background keys of a container, all given.
inline std::string containerKeys(int red, const std::string& more = "")
{
    return R"("clipAble": false, "backGroundScale9Enable": false, "colorType": 1, "bgColorR": )" + std::to_string(red) +
           R"(, "bgColorG": 50, "bgColorB": 60, "bgStartColorR": 255, "bgStartColorG": 255,
        "bgStartColorB": 255, "bgEndColorR": 0, "bgEndColorG": 0, "bgEndColorB": 0, "vectorX": 0, "vectorY": -0.5,
        "bgColorOpacity": 255, "layoutType": 0)" +
           (more.empty() ? "" : ", " + more);
}

// A 320 x 240 panel with one widget of every class; images are the sprite frame "cell.png".
inline std::string sampleLayoutJson()
{
    const std::string children =
        layoutNode("Button", "ok", 40, 30, 60, 20,
                   R"("scale9Enable": true, "scale9Width": 60, "scale9Height": 20, )" + cellImage("normalData") +
                       R"(, "text": "OK", "fontSize": 14, "textColorR": 10, "textColorG": 20, "textColorB": 30)") +
        "," + layoutNode("ImageView", "icon", 100, 120, 0, 0, cellImage("fileNameData")) + "," +
        layoutNode("Label", "title", 160, 220, 0, 0, R"("text": "Hello", "fontSize": 18, "hAlignment": 1)") + "," +
        layoutNode("CheckBox", "check", 20, 200, 0, 0, cellImage("backGroundBoxData")) + "," +
        layoutNode("LoadingBar", "bar", 160, 10, 0, 0,
                   R"("percent": 40, "direction": 1, )" + cellImage("textureData")) +
        "," + layoutNode("Slider", "slider", 160, 60, 0, 0, R"("percent": 70, )" + cellImage("barFileNameData")) + "," +
        layoutNode("TextField", "field", 200, 150, 0, 0,
                   R"("placeHolder": "name", "text": "abc", "fontSize": 12, "maxLengthEnable": true, "maxLength": 8)") +
        "," +
        layoutNode("ScrollView", "scroll", 10, 60, 80, 50,
                   containerKeys(10, R"("innerWidth": 80, "innerHeight": 200, "direction": 1, "bounceEnable": true)"),
                   layoutNode("ImageView", "in scroll", 5, 190, 0, 0, cellImage("fileNameData"))) +
        "," +
        layoutNode("ListView", "list", 230, 60, 80, 80,
                   containerKeys(20, R"("innerWidth": 80, "innerHeight": 80, "direction": 1, "itemMargin": 4)"),
                   layoutNode("Button", "item 1", 0, 0, 30, 10, R"("fontSize": 12)") + "," +
                       layoutNode("Button", "item 2", 0, 0, 30, 10, R"("fontSize": 16)")) +
        "," +
        layoutNode("PageView", "pages", 100, 160, 50, 40, containerKeys(30),
                   layoutNode("Panel", "page 1", 0, 0, 50, 40, containerKeys(40)) + "," +
                       layoutNode("Panel", "page 2", 0, 0, 50, 40, containerKeys(50)));
    return R"({"version": "1.2.0.0", "textures": [], "designWidth": 320, "designHeight": 240, "widgetTree": )" +
           layoutNode("Panel", "root", 0, 0, 320, 240, containerKeys(60), children) + "}";
}

// The sample layout with two animations: "enter" moves, scales, turns, fades
// and tints the button with a Bezier (-1) and the editor's quartic out (11),
// "pulse" loops a scale of the title.
inline std::string animatedLayoutJson()
{
    std::string layout = sampleLayoutJson();
    layout.pop_back();
    return layout + R"(, "animation": {"actionlist": [
        {"name": "enter", "unittime": 0.05, "actionnodelist": [
            {"ActionTag": 102, "actionframelist": [
                {"frameid": 0, "tweenType": -1, "tweenParameter": [0, 0.3, 0.7, 1], "positionx": 0,
                 "positiony": 0, "scalex": 1, "scaley": 1, "rotation": 0, "opacity": 0, "colorb": 255,
                 "colorg": 255, "colorr": 255},
                {"frameid": 10, "tweenType": 11, "tweenParameter": [], "positionx": 40, "positiony": 30,
                 "scalex": 2, "scaley": 2, "rotation": 90, "opacity": 255, "colorb": 30, "colorg": 20,
                 "colorr": 10}]},
            {"ActionTag": 104, "actionframelist": [
                {"frameid": 5, "tweenType": -1, "tweenParameter": [0.5], "positionx": 1, "positiony": 2}]}]},
        {"name": "pulse", "loop": true, "unittime": 0.1, "actionnodelist": [
            {"ActionTag": 105, "actionframelist": [
                {"frameid": 0, "scalex": 1, "scaley": 1},
                {"frameid": 4, "tweenType": 11, "scalex": 1.2, "scaley": 1.2}]}]}]}})";
}

// A panel of `count` widgets in rows of panels of ten: buttons, labels and images in turn.
inline std::string manyWidgetsLayout(int count)
{
    std::string rows;
    for (int row = 0; row * 10 < count; ++row) {
        std::string children;
        for (int i = row * 10; i < count && i < row * 10 + 10; ++i) {
            const std::string common = R"("name": "w)" + std::to_string(i) + R"(", "x": )" +
                                       std::to_string(i % 10 * 30) + R"(, "y": 5, "tag": )" + std::to_string(i);
            const char* kinds[] = {
                R"({"classname": "Button", "options": {%, "normalData": {"path": "cell.png", "plistFile": "",
                    "resourceType": 1}}})",
                R"({"classname": "Label", "options": {%, "text": "label", "fontSize": 12}})",
                R"({"classname": "ImageView", "options": {%, "fileNameData": {"path": "cell.png", "plistFile": "",
                    "resourceType": 1}}})",
            };
            std::string node = kinds[i % 3];
            node.replace(node.find('%'), 1, common);
            children += (children.empty() ? "" : ",") + node;
        }
        rows += (rows.empty() ? "" : ",") + std::string(R"({"classname": "Panel", "options": {"name": "row)") +
                std::to_string(row) + R"(", "y": )" + std::to_string(row * 30) +
                R"(, "width": 300, "height": 30}, "children": [)" + children + "]}";
    }
    return R"({"version": "1.2.0.0", "designWidth": 960, "designHeight": 640, "widgetTree": {"classname": "Panel",
        "options": {"name": "root", "width": 960, "height": 640}, "children": [)" +
           rows + "]}}";
}

}  // namespace vela::test
