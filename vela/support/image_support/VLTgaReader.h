#pragma once

// Reader of TGA image files: uncompressed true-colour (type 2) and
// greyscale (type 3) images and run-length-encoded true-colour ones
// (type 10), with 8, 16, 24 or 32 bits per pixel. 24- and 32-bit pixels
// come out as RGB(A); rows run from the bottom row up. The tile map atlas
// reads its map through it.
//
//     sImageTGA* tga = tgaLoad("map.tga");
//     if (tga && tga->status == TGA_OK) { use(tga->imageData); }
//     tgaDestroy(tga);

namespace vela {

enum {
    TGA_OK = 0,
    TGA_ERROR_FILE_OPEN = 1,
    TGA_ERROR_READING_FILE = 2,  // shorter than its pixel data
    TGA_ERROR_INDEXED_COLOR = 3,
    // Bad header, more pixels than kVLMaxImagePixels, no pixel array, or
    // the rows cannot be flipped.
    TGA_ERROR_MEMORY = 4,
    TGA_ERROR_COMPRESSED_FILE = 5,  // any other unsupported type
};

typedef struct sImageTGA {
    int status;
    unsigned char type;
    unsigned char pixelDepth;
    short int width;
    short int height;
    // width x height x pixelDepth / 8 bytes (C allocator); null until allocated.
    unsigned char* imageData;
    // 1 while the rows are stored top-down.
    int flipped;
} tImageTGA;

// Reads the file through VLFileUtils; null when it cannot be read or the
// record cannot be allocated, else a record whose status tells the result.
tImageTGA* tgaLoad(const char* filename);
// The same for file bytes in memory (not kept).
tImageTGA* tgaLoadBuffer(unsigned char* buffer, unsigned long size);
// False when the buffer is shorter than the 18-byte header.
bool tgaLoadHeader(unsigned char* buffer, unsigned long size, tImageTGA* info);
// Copies the uncompressed pixels (after the ID field and colour map) into
// info->imageData, which must hold them. False when the header is not a
// supported size and depth or the file is shorter than its pixels.
bool tgaLoadImageData(unsigned char* buffer, unsigned long size, tImageTGA* info);
// Reverses the rows; nothing changes when no row buffer can be allocated.
void tgaFlipImage(tImageTGA* info);
// Frees the pixels and the record; null is allowed.
void tgaDestroy(tImageTGA* info);

}  // namespace vela
