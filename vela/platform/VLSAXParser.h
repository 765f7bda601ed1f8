#pragma once

namespace vela {

// Receives the events of a VLSAXParser; `ctx` is the reporting parser.
class VLSAXDelegator {
public:
    virtual ~VLSAXDelegator() = default;
    // `atts`: attribute names and values alternating, in document order,
    // ending with a null (only the null for an element without attributes).
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    // A text run, whitespace kept and entities already resolved.
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// Reads XML with tinyxml2 and reports elements and text to a delegate in
// document order: startElement, the element's text runs and nested
// elements, endElement. Declarations, comments and unknown nodes are passed
// over. A document that does not parse reports nothing and fails.
//
//     VLSAXParser parser;
//     parser.init("UTF-8");
//     parser.setDelegator(&mapReader);
//     bool ok = parser.parse("maps/level1.tmx");
class VLSAXParser {
public:
    VLSAXParser();

    // Always true; the text is read as UTF-8 whatever `encoding` says.
    bool init(const char* encoding);
    // The delegate is not owned.
    void setDelegator(VLSAXDelegator* delegator);

    // False for no data, no delegate or malformed XML.
    bool parse(const char* xmlData, unsigned int dataLength);
    // Reads the file through the file utilities; false when it cannot be
    // read, is empty or does not parse.
    bool parse(const char* filename);

private:
    VLSAXDelegator* delegator;
};

}  // namespace vela
