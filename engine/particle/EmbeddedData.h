#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Decodes base64 text, ignoring white space (files wrap it over lines). False on any other
// character outside the alphabet or bad padding.
bool decodeBase64(const std::string& text, std::string& out);

// Inflates gzip or zlib data into `out`; data with neither header is copied as it is (some tools
// store the picture uncompressed). False when the stream is corrupt or would grow past `limit`
// bytes, so a hostile file cannot exhaust memory.
bool inflateIfCompressed(const std::string& data, std::string& out, std::size_t limit = 64u << 20);

} // namespace engine
