// The safety check an embedded PNG passes before SFML's decoder sees it: the header's size
// against the picture budget, and the image data inflated as a stream to its exact size.
#pragma once

// Largest width or height a picture may declare.
const unsigned long kMaxPictureSide = 4096;
// Largest pixel memory a picture may cost the decoder (PngPixelBufferBytes).
const unsigned long long kMaxPictureBytes = 64ull << 20;

// Pixel memory the decoder holds at once for a picture: width x height x 4 channels at the
// picture's own sample size (two bytes for 16-bit pictures), twice that when it is interlaced.
unsigned long long PngPixelBufferBytes(unsigned long width, unsigned long height, int bitDepth,
                                       bool interlaced);

// Bytes the image data of a PNG inflates to: filtered scanlines, one filter byte per row, per
// Adam7 pass when `interlaced`. 0 for a colour type and bit depth the format does not allow.
unsigned long long PngImageDataBytes(unsigned long width, unsigned long height, int bitDepth, int colourType,
                                     bool interlaced);

// True when the bytes are a PNG whose header declares an allowed format within the budget, whose
// chunks lie inside the data up to IEND, with no critical chunk but IHDR (first), PLTE, IDAT and
// IEND, and whose IDAT data inflates to exactly the size the
// header gives. The data is inflated into a small scratch buffer and the count stops as soon as
// it passes that size, so a compressed bomb costs neither memory nor much time.
bool PngAcceptable(const unsigned char* data, unsigned long size);
