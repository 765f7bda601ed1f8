/*
 * Feeds small XML documents to the SAX parser, from files and from memory, and compares the
 * callbacks it makes with an expected list. The recorder turns each callback into a line of text,
 * so order, names, attributes and text are checked together. The fixture connects parser and
 * recorder before each test, and every callback also verifies the context pointer it receives.
 */
#include "platform/VLSAXParser.h"

#include "ScopedFileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

namespace {

// Records every event as one line of text.
class RecordingDelegator : public VLSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        EXPECT_EQ(ctx, expectedContext);
        std::string line = std::string("start ") + name;
        // Attributes arrive as alternating names and values ended by a null pointer, hence the
        // step of two. x="1" y="2" is recorded as " x=1 y=2".
        for (const char** att = atts; *att != nullptr; att += 2) {
            line += std::string(" ") + att[0] + "=" + att[1];
        }
        events.push_back(line);
    }
    void endElement(void* ctx, const char* name) override
    {
        EXPECT_EQ(ctx, expectedContext);
        events.push_back(std::string("end ") + name);
    }
    void textHandler(void* ctx, const char* s, int len) override
    {
        EXPECT_EQ(ctx, expectedContext);
        // Builds the string from the given length, so it does not rely on a terminating zero.
        events.push_back("text [" + std::string(s, static_cast<size_t>(len)) + "]");
    }

    void* expectedContext = nullptr;
    std::vector<std::string> events;
};

class VLSAXParserTest : public testing::Test {
protected:
    VLSAXParserTest()
    {
        parser.init("UTF-8");
        parser.setDelegator(&recorder);
        // The parser passes itself as the context of each callback.
        recorder.expectedContext = &parser;
    }

    test::ScopedFileUtils files;
    VLSAXParser parser;
    RecordingDelegator recorder;
};

TEST_F(VLSAXParserTest, EventsArriveInDocumentOrder)
{
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!-- a map -->"
        "<map x=\"1\" y=\"2\"><layer name=\"a &amp; b\"/>  two words&lt;\n<data/></map>";
    files.resource("maps/level1.tmx", xml);
    ASSERT_TRUE(parser.parse("maps/level1.tmx"));
    // The declaration, the line break after it and the comment cause no events. An empty element
    // gives both a start and an end, and text around an entity arrives as one piece with its
    // spaces kept.
    const std::vector<std::string> expected = {
        "start map x=1 y=2", "start layer name=a & b", "end layer", "text [  two words<\n]", "start data", "end data",
        "end map",
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(VLSAXParserTest, BadInputFailsWithoutEvents)
{
    files.resource("empty.tmx", "");
    // The first input opens two valid elements before its error. Since no event may be recorded,
    // the parser has to find the fault before it reports anything.
    const char* const malformed[] = {"<map><layer></map>", "<map", "plain text", "<map a=1/>"};
    for (const char* xml : malformed) {
        EXPECT_FALSE(parser.parse(xml, static_cast<unsigned>(std::string(xml).size()))) << xml;
    }
    EXPECT_FALSE(parser.parse("empty.tmx"));
    EXPECT_FALSE(parser.parse("missing.tmx"));
    EXPECT_TRUE(recorder.events.empty());

    VLSAXParser unset;
    EXPECT_FALSE(unset.parse("<a/>", 4)) << "no delegate";
}

}  // namespace

}  // namespace vela
