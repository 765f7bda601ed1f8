#include "support/VLJsonText.h"

#include "platform/VLCommon.h"

#include <rapidjson/reader.h>

namespace vela::json {

namespace {

// The document's own handler, refusing an array or object that would open
// one level past kMaxJsonDepth: the parse then stops there.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& document) : document_(document) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return document_.Key(text, length, copy); }
    bool StartObject() { return open() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return open() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    bool open()
    {
        tooDeep_ = ++depth_ > kMaxJsonDepth;
        return !tooDeep_;
    }

    rapidjson::Document& document_;
    int depth_ = 0;
    bool tooDeep_ = false;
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
