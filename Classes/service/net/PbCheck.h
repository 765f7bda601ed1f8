#pragma once

// Checked serialization and parsing of protocol messages: the one place that
// senders and receivers go through. Release builds of the protocol library
// serialize a message that lacks required fields or holds an enum value its
// type does not list, which the peer then cannot parse; and a failed parse
// leaves a half-filled message behind. These functions refuse both, with a
// log line that names the message type and the fields (never the contents).
//
//   std::string body;
//   if (!serializeChecked(request, &body)) return;
//   pb::msg_composeGemRes reply;
//   if (!parseChecked(body, &reply)) return;   // body: received bytes, or null

#include <cstddef>
#include <string>

namespace google::protobuf {
class MessageLite;
}

// Serializes a complete message into *out. A message lacking required
// fields, or (full messages) holding an enum value outside its type, is
// refused: logged, *out emptied, false.
[[nodiscard]] bool serializeChecked(const google::protobuf::MessageLite& message, std::string* out);

// Parses exactly size bytes into *message. A malformed body or one lacking
// required fields is a bad message: logged, *message cleared, false.
[[nodiscard]] bool parseChecked(const void* data, size_t size, google::protobuf::MessageLite* message);

// The same for a received body; a null body (the envelope carried none)
// reads as an empty one.
[[nodiscard]] bool parseChecked(const std::string* body, google::protobuf::MessageLite* message);
