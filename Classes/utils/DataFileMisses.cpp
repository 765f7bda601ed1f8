/*
 * Chains live recorders through their outer links: the newest takes the misses, and its destructor
 * reinstates the previous one, so they must end in reverse order.
 */
#include "utils/DataFileMisses.h"

namespace {

DataFileMisses* s_recording = nullptr;

}  // namespace

DataFileMisses::DataFileMisses() : outer(s_recording)
{
    s_recording = this;
}

DataFileMisses::~DataFileMisses()
{
    s_recording = outer;
}

void DataFileMisses::note(const std::string& path)
{
    if (s_recording) {
        s_recording->missed.push_back(path);
    }
}
