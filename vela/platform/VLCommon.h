#pragma once

// Logging and the one-line guards that report bad input.

#include <string>
#include <string_view>

namespace vela {

// Writes "Vela: ", the formatted message (cut at 16 384 bytes) and a newline
// to standard output: one line, the message's trailing newlines dropped and
// its other control characters escaped (VLOneLine).
void VLLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text with each control character but a tab written as \xNN: one line
// whatever it holds.
std::string VLOneLine(std::string_view text);

// Writes a script's text (print, VLLuaLog) as VLLog writes, cut at the same
// length, each of its lines after "[LUA-print] " and its other control
// characters but tabs as '?': no script text passes for the engine's own
// lines.
void VLLuaLog(const char* text);

// Tells the player something without waiting for an answer: always one log
// line, and in a window also a box drawn by the engine. Either text may be null.
void VLMessageBox(const char* message, const char* title);

// Shows the box in a window; the windowed GL view installs one (null
// removes it). It must return at once.
typedef void (*VLMessageBoxPresenter)(const char* message, const char* title);
void VLSetMessageBoxPresenter(VLMessageBoxPresenter presenter);

}  // namespace vela

// Guards for input that comes from files, the server or the network: one log
// line naming the function, then return. Grep for VL_RETURN_ to find them all.
#define VL_RETURN_IF(cond, result, format, ...)                    \
    do {                                                           \
        if (cond) {                                                \
            ::vela::VLLog("%s: " format, __func__, ##__VA_ARGS__); \
            return result;                                         \
        }                                                          \
    } while (0)

#define VL_RETURN_FALSE_IF(cond, format, ...) VL_RETURN_IF(cond, false, format, ##__VA_ARGS__)
#define VL_RETURN_NULL_IF(cond, format, ...) VL_RETURN_IF(cond, nullptr, format, ##__VA_ARGS__)
