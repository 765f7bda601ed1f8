#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vela {

// Builds an indented XML document as text. Element names come from the
// program itself and are written as given; attribute values and text are
// escaped so that any bytes (control characters, a text of only spaces)
// read back unchanged through tinyxml2.
//
//     VLXmlWriter xml;
//     xml.startElement("settings");
//     xml.leafElement("entry", "", {{"key", name}, {"value", text}});
//     xml.endElement();
//     std::string document = xml.result();
class VLXmlWriter {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // Starts the document with the UTF-8 XML declaration.
    VLXmlWriter();

    // Opens <name ...>; its children follow until endElement.
    void startElement(const std::string& name, const Attributes& attributes = {});
    void endElement();
    // <name ...>text</name> on one line, or <name .../> when text is empty.
    void leafElement(const std::string& name, const std::string& text, const Attributes& attributes = {});

    // The document so far; complete once every element is ended.
    const std::string& result() const { return out; }

private:
    void openTag(const std::string& name, const Attributes& attributes);

    std::string out;
    std::vector<std::string> open;
};

}  // namespace vela
