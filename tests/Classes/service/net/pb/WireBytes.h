#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace vela::test {

// Wire fixtures are written as hex text ("08 03 12 00"); these turn them
// into bytes and back so that a failing comparison prints readable bytes.
inline std::string fromHex(const std::string& text)
{
    std::istringstream in(text);
    std::string out;
    unsigned byte = 0;
    while (in >> std::hex >> byte) {
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

inline std::string toHex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02x" : " %02x", c);
        out += buf;
    }
    return out;
}

// One body and whether the named message accepts it. A body that parses
// must serialize back to the same bytes: the fixtures are canonical, so a
// wrong field number or type shows up as a difference.
struct WireCase {
    const char* type;
    const char* hex;
    bool parses;
};

inline void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.type << " [" << c.hex << "]";
}

inline void expectWireCase(const WireCase& c)
{
    const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(c.type);
    ASSERT_NE(descriptor, nullptr) << c.type;
    std::unique_ptr<google::protobuf::Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    const std::string body = fromHex(c.hex);
    ASSERT_EQ(message->ParseFromString(body), c.parses);
    if (c.parses) {
        EXPECT_EQ(toHex(message->SerializeAsString()), toHex(body));
    }
}

}  // namespace vela::test
