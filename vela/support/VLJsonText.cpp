#include "support/VLJsonText.h"

#include "platform/VLCommon.h"

#include <rapidjson/reader.h>

namespace vela::json {

namespace {

// The document's own handler, refusing an array or object that would open
// one level past kMaxJsonDepth (`depth` levels being open already): the
// parse then stops there.
template <typename Document>
class DepthLimit {
public:
    DepthLimit(Document& document, int depth) : document(document), depth(depth) {}

    bool tooDeep() const { return overLimit; }

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned i) { return document.Uint(i); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t i) { return document.Uint64(i); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return document.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document.Key(text, length, copy); }
    bool StartObject() { return open() && document.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --depth;
        return document.EndObject(members);
    }
    bool StartArray() { return open() && document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --depth;
        return document.EndArray(elements);
    }

private:
    bool open()
    {
        overLimit = ++depth > kMaxJsonDepth;
        return !overLimit;
    }

    Document& document;
    int depth;
    bool overLimit = false;
};

// One parse of `stream` into document by `reader` through the depth check,
// `depth` levels being open around it; `tooDeep` tells whether it was refused so.
template <unsigned flags, typename Document, typename Stream>
rapidjson::ParseResult parseChecked(rapidjson::Reader& reader, Document& document, Stream& stream, int depth,
                                    bool& tooDeep)
{
    DepthLimit<Document> limit(document, depth);
    rapidjson::ParseResult result;
    auto generate = [&](Document&) {
        result = reader.Parse<flags | rapidjson::kParseIterativeFlag>(stream, limit);
        return !result.IsError();
    };
    document.Populate(generate);
    tooDeep = limit.tooDeep();
    return result;
}

// The same for a whole text: a refused or broken one leaves the document
// with the parse error of an empty text.
template <unsigned flags, typename Stream>
rapidjson::ParseResult parseWhole(rapidjson::Document& document, Stream& stream, const char* what)
{
    rapidjson::Reader reader;
    bool tooDeep = false;
    const rapidjson::ParseResult result = parseChecked<flags>(reader, document, stream, 0, tooDeep);
    if (tooDeep) {
        VLLog("%s nests deeper than %d levels: refused", what, kMaxJsonDepth);
    }
    if (result.IsError()) {
        document.Parse("", 0);
    }
    return result;
}

}  // namespace

rapidjson::ParseResult parse(rapidjson::Document& document, const char* text, size_t size, const char* what)
{
    rapidjson::MemoryStream bytes(text, size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    return parseWhole<rapidjson::kParseDefaultFlags>(document, stream, what);
}

rapidjson::ParseResult parseInsitu(rapidjson::Document& document, char* text, size_t, const char* what)
{
    rapidjson::InsituStringStream stream(text);
    return parseWhole<rapidjson::kParseInsituFlag>(document, stream, what);
}

rapidjson::ParseResult parseValueInsitu(rapidjson::Reader& reader, PooledDocument& document, char*& text, int depth)
{
    rapidjson::InsituStringStream stream(text);
    bool tooDeep = false;
    const rapidjson::ParseResult result = parseChecked<rapidjson::kParseInsituFlag | rapidjson::kParseStopWhenDoneFlag>(
        reader, document, stream, depth, tooDeep);
    if (!result.IsError()) {
        text = stream.src_;
    }
    return result;
}

}  // namespace vela::json
