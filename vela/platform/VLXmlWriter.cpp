#include "platform/VLXmlWriter.h"

namespace vela {

namespace {

void appendCharacterReference(std::string& out, unsigned char c)
{
    out += "&#";
    out += std::to_string(static_cast<unsigned>(c));
    out += ';';
}

// Escapes markup characters and every control character; the latter as
// character references, because a parser normalises raw line breaks. NUL
// cannot be carried by XML at all and is dropped. With `spaces`, spaces are
// escaped too (used for a text of nothing but spaces, which a parser would
// otherwise take for formatting).
std::string escape(const std::string& text, bool spaces)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\0':
            break;
        default:
            if (c < 0x20 || (spaces && c == ' ')) {
                appendCharacterReference(out, c);
            } else {
                out += ch;
            }
        }
    }
    return out;
}

bool onlySpaces(const std::string& text)
{
    return !text.empty() && text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

VLXmlWriter::VLXmlWriter() : out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {}

void VLXmlWriter::openTag(const std::string& name, const Attributes& attributes)
{
    out.append(open.size(), '\t');
    out += '<';
    out += name;
    for (const auto& [key, value] : attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        out += escape(value, false);
        out += '"';
    }
}

void VLXmlWriter::startElement(const std::string& name, const Attributes& attributes)
{
    openTag(name, attributes);
    out += ">\n";
    open.push_back(name);
}

void VLXmlWriter::endElement()
{
    if (open.empty()) {
        return;
    }
    const std::string name = open.back();
    open.pop_back();
    out.append(open.size(), '\t');
    out += "</" + name + ">\n";
}

void VLXmlWriter::leafElement(const std::string& name, const std::string& text, const Attributes& attributes)
{
    openTag(name, attributes);
    if (text.empty()) {
        out += "/>\n";
        return;
    }
    out += '>';
    out += escape(text, onlySpaces(text));
    out += "</" + name + ">\n";
}

}  // namespace vela
