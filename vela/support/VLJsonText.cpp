#include "support/VLJsonText.h"

#include "platform/VLCommon.h"

#include <rapidjson/reader.h>

namespace vela::json {

namespace {

// The document's own handler, refusing an array or object that would open
// one level past kMaxJsonDepth: the parse then stops there.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& document) : document(document) {}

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

    rapidjson::Document& document;
    int depth = 0;
    bool overLimit = false;
};

// One parse of `stream` into document through the depth check; a refused or
// broken text leaves the document with the parse error of an empty text.
template <unsigned flags, typename Stream>
rapidjson::ParseResult parseChecked(rapidjson::Document& document, Stream& stream, const char* what)
{
    DepthLimit limit(document);
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document&) {
        rapidjson::Reader reader;
        result = reader.Parse<flags | rapidjson::kParseIterativeFlag>(stream, limit);
        return !result.IsError();
    };
    document.Populate(generate);
    if (limit.tooDeep()) {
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
    return parseChecked<rapidjson::kParseDefaultFlags>(document, stream, what);
}

rapidjson::ParseResult parseInsitu(rapidjson::Document& document, char* text, size_t, const char* what)
{
    rapidjson::InsituStringStream stream(text);
    return parseChecked<rapidjson::kParseInsituFlag>(document, stream, what);
}

}  // namespace vela::json
