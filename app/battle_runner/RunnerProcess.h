#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// What the runner sets up of its own process before it replays, for the
// server that starts it beside its loop (tools/game_server/replay.py): it
// dies with its parent, its data is bounded, its input is read up to a
// bound, and its standard output carries its outcome alone.
namespace RunnerProcess {

// SIGKILL when the parent process ends, as when the server is killed.
void dieWithParent();
// Bounds the data segment (the heap and private anonymous mappings) to the
// given MiB, so that a replay that runs away fails to allocate instead of
// taking the machine's memory; false (logged) when the bound cannot be set.
// A sanitizer's build sets none: its shadow memory counts as data.
bool limitData(unsigned int mebibytes);
// The outcome's own channel: the stream that was standard output. From then
// on what the process writes to standard output (the engine's log, a
// script's print) goes to standard error, so nothing but the outcome reaches
// the channel. Null (logged) when the descriptors cannot be moved.
FILE* takeOutcomeChannel();
// The file's bytes, or standard input's for an empty path, read once up to
// `most` bytes; false (logged) when it cannot be read or holds more.
bool readBounded(const std::string& path, size_t most, std::string& bytes);

}  // namespace RunnerProcess
