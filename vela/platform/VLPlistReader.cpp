/*
 * Turns the bytes of an XML property list into nested dictionaries, arrays and strings in a single
 * forward scan. A cursor steps over one piece of markup or text at a time, while a stack holds the
 * open elements, innermost last. A start tag gets its role from its parent; an end tag pops the
 * stack, makes the value and hands it to the element now innermost. Numbers and booleans come out
 * as strings too. A structural error is logged and passed up as false until the scan gives null,
 * and the destructor releases what was still held.
 */
#include "platform/VLPlistReader.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vela {

namespace {

// The number's text with surrounding whitespace removed.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of only whitespace comes back empty, which both converters below refuse, so a blank
    // number fails the read.
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Canonical decimal text of an integer (64-bit, signed or unsigned); false
// when the text is not one.
bool integerText(const std::string& text, std::string* out)
{
    // On empty text strtoll would stop at the terminator at once, which the test below takes for a
    // complete number.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it, so an older error would count
    // as this one's.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be used up: "12.5" stops at the point and is refused. Writing the value
    // back normalises it, so "+007" becomes "7".
    if (*end == '\0' && errno == 0) {
        *out = std::to_string(value);
        return true;
    }
    // Values above the signed range get a second try: 18446744073709551615 overflows strtoll but
    // fits here.
    errno = 0;
    const unsigned long long large = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the value, so negative text must be turned away by
    // its first character. This counts on the caller having trimmed it.
    if (text[0] != '-' && *end == '\0' && errno == 0) {
        *out = std::to_string(large);
        return true;
    }
    return false;
}

// Shortest text that reads back as the same double ("1" for 1.0).
bool realText(const std::string& text, std::string* out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') {
        return false;
    }
    // The shortest form of a double fits well within 64 characters. to_chars writes no terminator,
    // so the string ends at the pointer it returns.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *out = std::string(buffer, result.ptr);
    return true;
}

// Writes one to four bytes: the lead byte gives the length and top bits, each later byte six more
// bits. 0x20AC becomes 0xE2 0x82 0xAC. The code point must already be checked, as appendReference
// does.
void appendUtf8(unsigned long code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a reference between '&' and ';' stands for; false for one
// that is not a known name or a valid code point, which stays as written.
bool appendReference(std::string_view name, std::string& out)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [named, character] : kNamed) {
        if (name == named) {
            out += character;
            return true;
        }
    }
    // The size test also makes name[1] below valid to read.
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    // Only a lower-case x means hexadecimal: "#x41" and "#65" both give "A", while "#X41" fails as
    // decimal and stays as written.
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    unsigned long code = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // from_chars stops at the first bad digit without an error, so the end pointer is compared
    // too: "#12z" reads 12 and is refused.
    if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() || code == 0 ||
        code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    appendUtf8(code, out);
    return true;
}

// Bytes from 0x80 up count, so UTF-8 names pass whole without being decoded. The cast matters
// where char is signed and those bytes would be negative.
bool isNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || byte >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What an open element is to the reader.
enum class Role {
    kRoot,     // the <plist> around the top value
    kDict,     // its container is made, its entries join as they close
    kArray,    //
    kText,     // <key>, <string>, <integer>, <real>: the text is the value
    kFlag,     // <true/>, <false/>
    kSkipped,  // left out with its content: unknown kinds, elements after the
               // top value, markup inside a text element
};

// One stack entry, from start tag to end tag. keyRead, not an empty key, tells whether a key is
// waiting, because <key></key> is accepted as a key.
struct Open {
    std::string name;
    Role role = Role::kSkipped;
    VLObject* container = nullptr;  // of a dict or array, owned until it closes
    std::string text;               // of a text element
    std::string key;                // of a dict: the key waiting for its value
    bool keyRead = false;
};

class Reader {
public:
    // Only pointers are kept, so the bytes and kind must outlive the reader. The bytes need no
    // terminator.
    Reader(const char* bytes, size_t length, const char* kind) : start(bytes), p(bytes), end(bytes + length), kind(kind)
    {}
    // After a failed read this releases the containers still open and a finished top value; after
    // a successful one both are gone.
    ~Reader()
    {
        for (Open& open : stack) {
            if (open.container != nullptr) {
                open.container->release();
            }
        }
        if (top != nullptr) {
            top->release();
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    VLObject* run()
    {
        if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            p += 3;
        }
        while (p < end) {
            // Each branch moves p forward or fails, so the loop ends; characters gets at least one
            // byte because *p is not '<'.
            if (!(*p == '<' ? markup() : characters())) {
                return nullptr;
            }
        }
        if (!stack.empty()) {
            fail(("<" + stack.back().name + "> is not closed").c_str());
            return nullptr;
        }
        // A well-formed list can still be without a value, as with an empty <plist/>.
        if (top == nullptr) {
            VLLog("the property list does not hold a <%s>", kind);
            return nullptr;
        }
        // Clearing top keeps the destructor from releasing the object the caller now owns.
        return std::exchange(top, nullptr);
    }

private:
    bool fail(const char* what)
    {
        const int line = 1 + static_cast<int>(std::count(start, std::min(p, end), '\n'));
        VLLog("malformed property list at line %d: %s", line, what);
        return false;
    }

    bool startsWith(std::string_view text) const
    {
        return static_cast<size_t>(end - p) >= text.size() && std::memcmp(p, text.data(), text.size()) == 0;
    }

    // Where `text` next occurs from p, or null.
    const char* find(std::string_view text) const
    {
        const std::string_view rest(p, static_cast<size_t>(end - p));
        const size_t at = rest.find(text);
        return at == std::string_view::npos ? nullptr : p + at;
    }

    // On failure p stays at the opening, so the log names the line where the construct began.
    bool skipPast(std::string_view close, const char* what)
    {
        const char* at = find(close);
        if (at == nullptr) {
            return fail(what);
        }
        p = at + close.size();
        return true;
    }

    void skipSpace()
    {
        while (p < end && isSpace(*p)) {
            ++p;
        }
    }

    std::string name()
    {
        const char* first = p;
        while (p < end && isNameCharacter(*p)) {
            ++p;
        }
        return std::string(first, p);
    }

    // A document type declaration, with any internal subset in brackets.
    bool skipDeclaration()
    {
        // A '>' ends the declaration only outside quotes and brackets: in <!DOCTYPE plist
        // [<!ENTITY a ">">]> that is the last one.
        int depth = 0;
        char quote = 0;
        for (p += 2; p < end; ++p) {
            if (quote != 0) {
                quote = *p == quote ? 0 : quote;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            } else if (*p == '[') {
                ++depth;
            } else if (*p == ']') {
                --depth;
            } else if (*p == '>' && depth <= 0) {
                ++p;
                return true;
            }
        }
        return fail("an unclosed declaration");
    }

    // Handles one piece of markup and leaves p behind it. Comments and CDATA also start with "<!",
    // so they must be tried before declarations.
    bool markup()
    {
        if (startsWith("<?")) {
            return skipPast("?>", "an unclosed processing instruction");
        }
        if (startsWith("<!--")) {
            return skipPast("-->", "an unclosed comment");
        }
        if (startsWith("<![CDATA[")) {
            p += 9;
            const char* close = find("]]>");
            if (close == nullptr) {
                return fail("an unclosed CDATA section");
            }
            // In CDATA "&amp;" stays five characters.
            appendText(p, close, false);
            p = close + 3;
            return true;
        }
        if (startsWith("<!")) {
            return skipDeclaration();
        }
        if (startsWith("</")) {
            p += 2;
            const std::string closed = name();
            skipSpace();
            if (closed.empty() || p >= end || *p != '>') {
                return fail("a broken end tag");
            }
            ++p;
            return endElement(closed);
        }
        ++p;
        std::string opened = name();
        if (opened.empty()) {
            return fail("a tag without a name");
        }
        return attributes() && openTag(std::move(opened));
    }

    // Skips the attributes up to the tag's end, which stays at p.
    bool attributes()
    {
        for (;;) {
            skipSpace();
            if (p >= end) {
                return fail("an unclosed tag");
            }
            if (*p == '>' || *p == '/') {
                return true;
            }
            if (name().empty()) {
                return fail("a broken attribute");
            }
            skipSpace();
            if (p >= end || *p != '=') {
                return fail("an attribute without a value");
            }
            ++p;
            skipSpace();
            if (p >= end || (*p != '"' && *p != '\'')) {
                return fail("an attribute value without quotes");
            }
            const char* close = static_cast<const char*>(std::memchr(p + 1, *p, static_cast<size_t>(end - p - 1)));
            if (close == nullptr) {
                return fail("an unclosed attribute value");
            }
            p = close + 1;
        }
    }

    // Expects p at '>' or '/', where attributes leaves it. An empty tag runs as start and end
    // together, so <dict/> gives an empty dictionary.
    bool openTag(std::string opened)
    {
        if (*p == '>') {
            ++p;
            return startElement(std::move(opened));
        }
        ++p;  // '/'
        if (p >= end || *p != '>') {
            return fail("a broken empty tag");
        }
        ++p;
        // Copied because startElement takes the name by move.
        const std::string closed = opened;
        return startElement(std::move(opened)) && endElement(closed);
    }

    // A run of character data up to the next markup.
    bool characters()
    {
        const auto* next = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        const char* runEnd = next != nullptr ? next : end;
        appendText(p, runEnd, true);
        p = runEnd;
        return true;
    }

    // Text of a text element, line ends made "\n" and references resolved;
    // text anywhere else is passed over.
    void appendText(const char* from, const char* to, bool references)
    {
        // Only the innermost element counts: <string>a<b>c</b>d</string> gives "ad", as the
        // skipped <b> is on top during "c".
        if (stack.empty() || stack.back().role != Role::kText) {
            return;
        }
        std::string& out = stack.back().text;
        out.reserve(out.size() + static_cast<size_t>(to - from));
        while (from < to) {
            const char c = *from;
            if (c == '\r') {
                out += '\n';
                from += from + 1 < to && from[1] == '\n' ? 2 : 1;
            } else if (c == '&' && references) {
                // The result is not scanned again: "&amp;lt;" gives "&lt;".
                from = reference(from, to, out);
            } else {
                out += c;
                ++from;
            }
        }
    }

    // Past the reference at `from` ('&'); one that does not resolve is kept as written.
    static const char* reference(const char* from, const char* to, std::string& out)
    {
        // Counted from '&' to ';' inclusive: "&#x10FFFF;" has 10. The limit spares a stray '&' a
        // search through the whole run.
        constexpr ptrdiff_t kLongest = 12;
        const auto* semicolon =
            static_cast<const char*>(std::memchr(from, ';', static_cast<size_t>(std::min(to - from, kLongest))));
        if (semicolon != nullptr &&
            appendReference(std::string_view(from + 1, static_cast<size_t>(semicolon - from - 1)), out)) {
            return semicolon + 1;
        }
        out += '&';
        return from + 1;
    }

    // The role of a value element named `element`.
    static Role valueRole(const std::string& element)
    {
        if (element == "dict") {
            return Role::kDict;
        }
        if (element == "array") {
            return Role::kArray;
        }
        if (element == "string" || element == "integer" || element == "real") {
            return Role::kText;
        }
        if (element == "true" || element == "false") {
            return Role::kFlag;
        }
        return Role::kSkipped;
    }

    // The role of the element about to open, from where it stands; false for
    // one that breaks the list's shape.
    bool roleOf(const std::string& element, Role& role)
    {
        if (stack.empty()) {
            // The first outermost element is <plist> or the value itself; later ones are skipped.
            if (rootSeen) {
                role = Role::kSkipped;
                return true;
            }
            rootSeen = true;
            if (element == "plist") {
                role = Role::kRoot;
                return true;
            }
            return topRole(element, role);
        }
        Open& parent = stack.back();
        switch (parent.role) {
        case Role::kRoot:
            if (topSeen) {
                role = Role::kSkipped;
                return true;
            }
            return topRole(element, role);
        case Role::kDict:
            // Holds in both wrong cases: a second <key> while one waits, and a value with no key
            // before it.
            if ((element == "key") == parent.keyRead) {
                return fail("a <dict> entry that is not a <key> and a value");
            }
            role = parent.keyRead ? valueRole(element) : Role::kText;
            return true;
        case Role::kArray:
            if (element == "key") {
                return fail("a <key> outside a <dict>");
            }
            role = valueRole(element);
            return true;
        // Inside text, flags and skipped elements a <dict> makes no container and its entries go
        // unchecked.
        default:
            role = Role::kSkipped;
            return true;
        }
    }

    bool topRole(const std::string& element, Role& role)
    {
        topSeen = true;
        if (element != kind) {
            VLLog("the property list does not hold a <%s>", kind);
            return false;
        }
        role = valueRole(element);
        return true;
    }

    bool startElement(std::string element)
    {
        // Skipped elements and <plist> count too; at a limit of 100 the 101st open element is
        // refused.
        if (static_cast<int>(stack.size()) >= VLPlistReader::kMaxDepth) {
            return fail("elements nested too deeply");
        }
        Open open;
        // The role is settled before a container exists, so a refusal leaves nothing to release.
        if (!roleOf(element, open.role)) {
            return false;
        }
        if (open.role == Role::kDict) {
            open.container = new VLDictionary();
        } else if (open.role == Role::kArray) {
            open.container = new VLArray();
        }
        open.name = std::move(element);
        stack.push_back(std::move(open));
        return true;
    }

    bool endElement(const std::string& element)
    {
        if (stack.empty() || stack.back().name != element) {
            return fail(
                ("</" + element + "> closes " + (stack.empty() ? "nothing" : "<" + stack.back().name + ">")).c_str());
        }
        // Popped first because deliver takes the new back of the stack as the parent. The
        // destructor no longer sees this container, so valueOf must pass it on or release it.
        Open closed = std::move(stack.back());
        stack.pop_back();
        VLObject* value = nullptr;
        if (!valueOf(closed, value)) {
            return false;
        }
        deliver(closed, value);
        return true;
    }

    // The value the closed element makes (null for none); false for a
    // number that does not parse or a key left without its value.
    bool valueOf(Open& closed, VLObject*& value)
    {
        switch (closed.role) {
        case Role::kDict:
        case Role::kArray:
            value = std::exchange(closed.container, nullptr);
            if (closed.keyRead) {
                value->release();
                return fail(("<key> \"" + closed.key + "\" has no value").c_str());
            }
            return true;
        case Role::kFlag:
            value = new VLString(closed.name == "true" ? "1" : "0");
            return true;
        case Role::kText:
            return textValue(closed, value);
        default:
            return true;
        }
    }

    bool textValue(Open& closed, VLObject*& value)
    {
        if (closed.name == "key") {
            return true;  // the dict takes it as its key
        }
        if (closed.name == "string") {
            value = new VLString(std::move(closed.text));
            return true;
        }
        std::string number;
        const bool integer = closed.name == "integer";
        // Only numbers are trimmed; a <string> keeps its whitespace.
        if (!(integer ? integerText(trimmed(closed.text), &number) : realText(trimmed(closed.text), &number))) {
            return fail(("<" + closed.name + "> holds no number: \"" + closed.text + "\"").c_str());
        }
        value = new VLString(std::move(number));
        return true;
    }

    // Hands the closed element's value to its parent (or makes it the top
    // value); a key becomes its dict's pending key.
    void deliver(Open& closed, VLObject* value)
    {
        if (stack.empty() || stack.back().role == Role::kRoot) {
            // The top value; anything around or after it was skipped.
            if (closed.role != Role::kRoot && closed.role != Role::kSkipped) {
                // Set at most once, since topSeen makes later elements skipped.
                top = value;
            }
            return;
        }
        Open& parent = stack.back();
        if (parent.role == Role::kDict) {
            // roleOf admits only a <key> while none is waiting, so value is null here.
            if (!parent.keyRead) {
                parent.key = std::move(closed.text);
                parent.keyRead = true;
                return;
            }
            // Cleared even for a null value: an entry of unknown kind uses up its key and adds
            // nothing.
            parent.keyRead = false;
            if (value != nullptr) {
                static_cast<VLDictionary*>(parent.container)->setObject(value, parent.key);
            }
        } else if (parent.role == Role::kArray && value != nullptr) {
            static_cast<VLArray*>(parent.container)->addObject(value);
        }
        // Gives up the reference that new returned, now that the parent has been offered the
        // value.
        if (value != nullptr) {
            value->release();
        }
    }

    // start stays put for counting lines while p moves towards end.
    const char* start;
    const char* p;
    const char* end;
    const char* kind;
    std::vector<Open> stack;
    VLObject* top = nullptr;
    // Never reset, because an empty stack alone cannot tell the start of the input from its end.
    bool rootSeen = false;
    bool topSeen = false;
};

}  // namespace

VLObject* VLPlistReader::read(const char* bytes, size_t length, const char* kind)
{
    if (bytes == nullptr || length == 0) {
        VLLog("no property-list data");
        return nullptr;
    }
    // The reader is local, so its destructor frees partial values on a failed read.
    Reader reader(bytes, length, kind);
    return reader.run();
}

}  // namespace vela
