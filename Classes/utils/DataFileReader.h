#pragma once

#include "platform/VLFileReader.h"

#include <string>

// A shipped data file read front to back in pieces, each descrambled as
// FileIOUtil::readDataFile descrambles the file whole, for a reader that
// never holds all of it. A file that is missing is noted as a miss
// (DataFileMisses) as readDataFile notes it.
//
//     DataFileReader file("dbc/goods_template.json");
//     char piece[4096];
//     for (unsigned long got; (got = file.read(piece, sizeof piece)) > 0;) ...
class DataFileReader {
public:
    explicit DataFileReader(const std::string& path);

    bool isOpen() const { return file.isOpen(); }
    // The file's size in bytes; 0 when it is not open.
    unsigned long size() const { return length; }
    // Reads the next bytes into `into`, up to `count` of them: fewer only at
    // the file's end or on an error. Returns the count read.
    unsigned long read(char* into, unsigned long count);

private:
    unsigned long length = 0;
    unsigned long offset = 0;
    vela::VLFileReader file;
};
