/*
 * Unpacks binary data embedded as text in a particle file. The two steps are meant to be chained:
 * base64 text becomes bytes, and those bytes are inflated if they carry a gzip or zlib header.
 * Each function clears its output first and reports failure by returning false.
 */
#include "engine/particle/EmbeddedData.h"

#include <zlib.h>

#include <cstdint>

namespace engine {

bool decodeBase64(const std::string& text, std::string& out)
{
    out.clear();
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    int padding = 0;
    for (char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z') value = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') value = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') value = ch - '0' + 52;
        else if (ch == '+') value = 62;
        else if (ch == '/') value = 63;
        else if (ch == '=') {
            ++padding;
            continue;
        } else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') {
            continue;
        } else {
            return false;
        }
        if (padding > 0) return false;   // data after padding
        // Each character adds 6 bits, and a byte is taken from the top once 8 are there. "TQ=="
        // gives 19 and 16, so the buffer is 1232 with 12 bits; shifted right by 4 that is 77, the
        // letter M, and the 4 spare bits are dropped.
        buffer = (buffer << 6) | std::uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return padding <= 2;
}

bool inflateIfCompressed(const std::string& data, std::string& out, std::size_t limit)
{
    out.clear();
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    bool gzip = data.size() >= 2 && byte(0) == 0x1F && byte(1) == 0x8B;
    // A zlib header has 8 (deflate) in the low four bits, and its two bytes read as one big-endian
    // number divide by 31: 0x78 0x9C is 30876, or 31 times 996. A PNG starts with 0x89, whose low
    // bits are 9, so it is copied as it is.
    bool zlib = data.size() >= 2 && (byte(0) & 0x0F) == 8 && ((byte(0) << 8) | byte(1)) % 31 == 0;
    if (!gzip && !zlib) {
        if (data.size() > limit) return false;
        out = data;
        return true;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;   // +32: detect gzip or zlib
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    char chunk[16384];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before appending, so the output never grows past the limit, however much the
        // stream would expand.
        if (out.size() + produced > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_DATA_ERROR;   // truncated stream
            break;
        }
    }
    // The breaks above also land here, so zlib's state is freed on failure too; a partial result
    // is then discarded.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
