// The safety check an embedded PNG passes before SFML's decoder sees it: the header's size
// against the picture budget, and the image data inflated as a stream to its exact size.
#pragma once

// Largest width or height a picture may declare.
const unsigned long kMaxPictureSide = 4096;
// Largest decoded picture: width x height x 4 channels at the picture's own sample size (two
// bytes for 16-bit pictures), the biggest pixel buffer the decoder builds.
const unsigned long long kMaxPictureBytes = 64ull << 20;

// Bytes the image data of a PNG inflates to: filtered scanlines, one filter byte per row, per
// Adam7 pass when `interlaced`. 0 for a colour type and bit depth the format does not allow.
unsigned long long PngImageDataBytes(unsigned long width, unsigned long height, int bitDepth, int colourType,
                                     bool interlaced);

// True when the bytes are a PNG whose header declares an allowed format within the budget, whose
// chunks lie inside the data up to IEND, and whose IDAT data inflates to exactly the size the
// header gives. The data is inflated into a small scratch buffer and the count stops as soon as
// it passes that size, so a compressed bomb costs neither memory nor much time.
bool PngAcceptable(const unsigned char* data, unsigned long size);
