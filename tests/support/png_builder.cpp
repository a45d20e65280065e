// PNG building for the tests: libpng for valid pictures, zlib and hand-made chunks for hostile ones.
#include "tests/support/png_builder.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace {
void PutBigEndian32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

uint32_t ReadBigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutChunk(Bytes& out, const char type[4], const Bytes& body) {
    PutBigEndian32(out, static_cast<uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian32(
        out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

int Channels(int colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// One packed row of EncodePng: samples MSB first, 16-bit samples big-endian.
Bytes PackedRow(const PngFormat& f, int y, const std::function<bool(int, int)>& on) {
    int bits = Channels(f.colourType) * f.bitDepth;
    Bytes row((static_cast<size_t>(f.width) * bits + 7) / 8, 0);
    unsigned maxSample = f.colourType == 3 ? 1u : (1u << f.bitDepth) - 1u;
    for (uint32_t x = 0; x < f.width; x++) {
        if (!on(static_cast<int>(x), y)) continue;
        for (int c = 0; c < Channels(f.colourType); c++) {
            size_t bit = (static_cast<size_t>(x) * Channels(f.colourType) + c) * f.bitDepth;
            if (f.bitDepth >= 8) {
                int bytes = f.bitDepth / 8;
                for (int b = 0; b < bytes; b++) {
                    row[bit / 8 + b] = static_cast<unsigned char>(maxSample >> (8 * (bytes - 1 - b)));
                }
            } else {
                row[bit / 8] |= static_cast<unsigned char>(maxSample << (8 - f.bitDepth - bit % 8));
            }
        }
    }
    return row;
}

Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

Bytes Inflate(const Bytes& stream) {
    Bytes out;
    z_stream s = {};
    inflateInit(&s);
    s.next_in = const_cast<Bytef*>(stream.data());
    s.avail_in = static_cast<uInt>(stream.size());
    unsigned char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        s.next_out = buffer;
        s.avail_out = sizeof buffer;
        result = inflate(&s, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - s.avail_out));
    }
    inflateEnd(&s);
    return out;
}

// Raw deflate of `n` zero bytes, ended by `flush`.
Bytes RawDeflateZeros(uInt n, int flush) {
    Bytes zeros(n);
    z_stream s = {};
    deflateInit2(&s, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&s, n) + 64);
    s.next_in = zeros.data();
    s.avail_in = n;
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, flush);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}
}  // namespace

namespace {
// libpng's part of EncodePng, on rows made before: nothing the error jump returns past changes
// after the jump is set.
Bytes WritePng(const PngFormat& f, png_bytep* rowPointers) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colourType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{0, 0, 0}, {255, 255, 255}};
    if (f.colourType == 3) png_set_PLTE(png, info, palette, 2);
    png_set_rows(png, info, rowPointers);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
}  // namespace

Bytes EncodePng(const PngFormat& f, const std::function<bool(int, int)>& on) {
    std::vector<Bytes> rows;
    std::vector<png_bytep> rowPointers;
    for (uint32_t y = 0; y < f.height; y++) rows.push_back(PackedRow(f, static_cast<int>(y), on));
    for (Bytes& row : rows) rowPointers.push_back(row.data());
    return WritePng(f, rowPointers.data());
}

uint32_t DecodedPixel(const PngFormat& f, bool on) {
    if (on) return 0xFFFFFFFF;
    return (f.colourType == 4 || f.colourType == 6) ? 0x00000000 : 0x000000FF;
}

Bytes WithImageData(const Bytes& png, const std::function<void(Bytes&)>& edit) {
    // The signature and chunks before the first IDAT, the chunks after the last, the joined data.
    Bytes before(png.begin(), png.begin() + 8), after, stream;
    size_t pos = 8;
    while (pos + 12 <= png.size()) {
        uint32_t length = ReadBigEndian32(&png[pos]);
        const unsigned char* type = &png[pos + 4];
        Bytes chunk(png.begin() + pos, png.begin() + pos + 12 + length);
        if (memcmp(type, "IDAT", 4) == 0) {
            stream.insert(stream.end(), chunk.begin() + 8, chunk.end() - 4);
        } else {
            Bytes& side = stream.empty() ? before : after;
            side.insert(side.end(), chunk.begin(), chunk.end());
        }
        pos += 12 + length;
    }
    Bytes data = Inflate(stream);
    edit(data);
    Bytes out = before;
    PutChunk(out, "IDAT", Deflate(data));
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

Bytes RawPng(const PngFormat& f, const Bytes& zlibData) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, f.width);
    PutBigEndian32(header, f.height);
    header.push_back(static_cast<unsigned char>(f.bitDepth));
    header.push_back(static_cast<unsigned char>(f.colourType));
    header.push_back(0);  // compression
    header.push_back(0);  // filter
    header.push_back(f.interlaced ? 1 : 0);
    PutChunk(out, "IHDR", header);
    if (f.colourType == 3) PutChunk(out, "PLTE", Bytes{0, 0, 0, 255, 255, 255});
    PutChunk(out, "IDAT", zlibData);
    PutChunk(out, "IEND", Bytes());
    return out;
}

Bytes PolyglotImageData(int storedBlocks, uint32_t* rows) {
    // Every stored block starts with a header byte, its length and the length's complement. Read
    // as raw deflate, the zlib header 78 01 and the first block's header are a stored block of
    // one byte whose complement is the zlib block's length: that length must be 0xFFFE. The raw
    // reader then stands at the zlib block's body, which starts with an empty raw stored block,
    // runs the bomb's pieces and ends with a raw stored block of five bytes that swallows the
    // next zlib block's header. The last body ends the raw stream with a final empty block, and
    // an empty final stored block ends the zlib stream.
    const size_t kRowBytes = 1 + 433;
    const size_t kFirstBlock = 0xFFFE, kBlock = 0xFFFF;
    const Bytes piece = RawDeflateZeros(1u << 20, Z_FULL_FLUSH);  // 1 MiB of zeros, byte-aligned
    const Bytes emptyStored = {0x00, 0x00, 0x00, 0xFF, 0xFF};
    const Bytes swallowNextHeader = {0x00, 0x05, 0x00, 0xFA, 0xFF};
    const Bytes finalEmpty = {0x01, 0x00, 0x00, 0xFF, 0xFF};
    size_t before = kFirstBlock + static_cast<size_t>(storedBlocks - 2) * kBlock;  // all but the last
    size_t height = storedBlocks == 1 ? kFirstBlock / kRowBytes : (before + 16 + kRowBytes - 1) / kRowBytes;
    *rows = static_cast<uint32_t>(height);

    Bytes out = {0x78, 0x01};
    Bytes inflated;  // what the zlib reader gets, for its checksum
    size_t left = height * kRowBytes;
    for (int b = 0; b < storedBlocks; b++) {
        bool last = b == storedBlocks - 1;
        size_t length = b == 0 ? kFirstBlock : (last ? left : kBlock);
        Bytes body;
        if (b == 0) body.insert(body.end(), emptyStored.begin() + 1, emptyStored.end());
        const Bytes& tail = last ? finalEmpty : swallowNextHeader;
        while (body.size() + piece.size() + emptyStored.size() + tail.size() <= length) {
            body.insert(body.end(), piece.begin(), piece.end());
        }
        // A raw stored block of zeros fills the body up to the tail.
        size_t fill = length - tail.size() - body.size();
        uint16_t n = static_cast<uint16_t>(fill - 5);
        Bytes filler = {0x00, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                        static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)};
        filler.resize(fill, 0);
        body.insert(body.end(), filler.begin(), filler.end());
        body.insert(body.end(), tail.begin(), tail.end());
        n = static_cast<uint16_t>(length);
        out.insert(out.end(), {0x00, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                               static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
        out.insert(out.end(), body.begin(), body.end());
        inflated.insert(inflated.end(), body.begin(), body.end());
        left -= length;
    }
    out.insert(out.end(), finalEmpty.begin(), finalEmpty.end());
    PutBigEndian32(out, static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), inflated.data(),
                                                      static_cast<uInt>(inflated.size()))));
    return out;
}

Bytes CgbiPolyglotPng(int storedBlocks, bool cgbi) {
    uint32_t rows = 0;
    Bytes data = PolyglotImageData(storedBlocks, &rows);
    Bytes png = RawPng({433, rows, 8, 0, false}, data);
    // Apple's chunk, with the body its tool writes.
    return cgbi ? WithChunkAfterHeader(png, "CgBI", Bytes{0x50, 0x00, 0x20, 0x02}) : png;
}

Bytes WithChunkAfterHeader(const Bytes& png, const char type[4], const Bytes& body) {
    Bytes chunk;
    PutChunk(chunk, type, body);
    Bytes out = png;
    out.insert(out.begin() + 33, chunk.begin(), chunk.end());  // signature 8 bytes, IHDR 25
    return out;
}

Bytes ZlibZeros(uint64_t length) {
    // One piece of 1 MiB of zeros ended by a full flush owes nothing to what came before, so the
    // same bytes can stand for every MiB; the stream's checksum of zeros is 1 + length << 16.
    const uInt kPiece = 1u << 20;
    Bytes piece = RawDeflateZeros(kPiece, Z_FULL_FLUSH);
    Bytes out = {0x78, 0xDA};
    for (uint64_t i = 0; i < length / kPiece; i++) out.insert(out.end(), piece.begin(), piece.end());
    Bytes tail = RawDeflateZeros(static_cast<uInt>(length % kPiece), Z_FINISH);
    out.insert(out.end(), tail.begin(), tail.end());
    PutBigEndian32(out, static_cast<uint32_t>(((length % 65521) << 16) | 1));
    return out;
}
