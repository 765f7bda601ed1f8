/*
 * Feeds a delegate with start, end and text events taken from a finished tinyxml2 tree. The file
 * overload loads the bytes and passes them to the memory overload, which builds the whole
 * document, then walks it with a visitor that turns each visit into one delegate call. A delegate
 * must be set before either parse.
 */
#include "platform/VLSAXParser.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <cstring>
#include <memory>
#include <tinyxml2.h>
#include <vector>

namespace vela {

namespace {

// Forwards tinyxml2's walk to the delegate; every visit continues the walk.
class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    XmlSaxHander(VLSAXParser* parser, VLSAXDelegator* delegator) : parser(parser), delegator(delegator) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override
    {
        // The array lasts for this one call and its strings until the document is destroyed at the
        // end of parse.
        std::vector<const char*> atts;
        for (; attribute != nullptr; attribute = attribute->Next()) {
            atts.push_back(attribute->Name());
            atts.push_back(attribute->Value());
        }
        atts.push_back(nullptr);
        delegator->startElement(parser, element.Name(), atts.data());
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        delegator->endElement(parser, element.Name());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        const char* value = text.Value();
        delegator->textHandler(parser, value, static_cast<int>(std::strlen(value)));
        return true;
    }

private:
    VLSAXParser* parser;
    VLSAXDelegator* delegator;
};

}  // namespace

VLSAXParser::VLSAXParser() : delegator(nullptr) {}

bool VLSAXParser::init(const char*)
{
    return true;
}

void VLSAXParser::setDelegator(VLSAXDelegator* newDelegator)
{
    // Only the pointer is kept, so the delegate must live until parse has returned.
    delegator = newDelegator;
}

bool VLSAXParser::parse(const char* xmlData, unsigned int dataLength)
{
    VL_RETURN_FALSE_IF(xmlData == nullptr || dataLength == 0, "no XML data");
    VL_RETURN_FALSE_IF(delegator == nullptr, "no delegate");
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // Parsing is complete before the walk starts, so malformed input causes no events.
    VL_RETURN_FALSE_IF(document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS, "malformed XML: %s",
                       document.ErrorStr());
    XmlSaxHander handler(this, delegator);
    // True because no visit stops the walk.
    return document.Accept(&handler);
}

bool VLSAXParser::parse(const char* filename)
{
    VL_RETURN_FALSE_IF(filename == nullptr, "no file name");
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(VLFileUtils::sharedFileUtils()->getFileData(filename, "rt", &size));
    VL_RETURN_FALSE_IF(!data || size == 0, "cannot read %s", filename);
    // Checked before the cast, which would cut a larger size down to its low 32 bits.
    VL_RETURN_FALSE_IF(size > 0xFFFFFFFFul, "%s is too large", filename);
    return parse(reinterpret_cast<const char*>(data.get()), static_cast<unsigned int>(size));
}

}  // namespace vela
