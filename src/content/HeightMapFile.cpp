/*
 * Reads a whole PGM file into memory and turns its samples into heights from 0 to 1. One cursor
 * runs through the data: nextNumber takes the three header numbers from it and, for P2, each
 * sample too, while P5 samples are taken straight from the bytes. A failure sets the error and
 * returns at once. The size is filled in last, so a failed map stays 0 by 0 even when some values
 * were read.
 */
#include "content/HeightMapFile.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace apex::content {
namespace {

// The next header number, past white space and # comments; -1 when there is none.
long nextNumber(const std::string& data, std::size_t& at) {
    for (;;) {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        if (at < data.size() && data[at] == '#') {
            while (at < data.size() && data[at] != '\n') ++at;
            continue;
        }
        break;
    }
    if (at >= data.size() || !std::isdigit(static_cast<unsigned char>(data[at]))) return -1;
    // The bound keeps v at 9,999,999 or less, so a long run of digits cannot overflow; the header
    // check turns such a number down.
    long v = 0;
    while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])) && v < 1000000) v = v * 10 + (data[at++] - '0');
    return v;
}

}  // namespace

HeightMap readHeightMap(const std::string& path, std::string& error) {
    HeightMap map;
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "the height map " + path + " cannot be opened", map;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 2 || data[0] != 'P' || (data[1] != '2' && data[1] != '5'))
        return error = "the height map " + path + " is not a greyscale PGM picture (P2 or P5)", map;
    const bool binary = data[1] == '5';
    std::size_t at = 2;
    // Read left to right. Once a number is missing the cursor stays put, so the ones after it are
    // -1 too and the check below fails.
    const long w = nextNumber(data, at), h = nextNumber(data, at), top = nextNumber(data, at);
    if (w < 2 || h < 2 || w > 8193 || h > 8193 || top < 1 || top > 65535)
        return error = "the height map " + path + " has a malformed header (size 2 to 8193 a side, top value 1 to 65535)",
               map;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    map.values.reserve(count);
    if (binary) {
        ++at;  // the single white space after the header
        const std::size_t bytes = top > 255 ? 2 : 1;
        if (data.size() < at + count * bytes)
            return error = "the height map " + path + " ends before its " + std::to_string(count) + " samples", map;
        for (std::size_t i = 0; i < count; ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at + i * bytes);
            // Two-byte samples have the high byte first: 0x12 0x34 gives 4660.
            const long v = bytes == 2 ? (p[0] << 8 | p[1]) : p[0];
            // A sample above the top value counts as the top, so no height exceeds 1.
            map.values.push_back(static_cast<float>(std::min(v, top)) / static_cast<float>(top));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const long v = nextNumber(data, at);
            if (v < 0) return error = "the height map " + path + " ends before its " + std::to_string(count) + " samples", map;
            map.values.push_back(static_cast<float>(std::min(v, top)) / static_cast<float>(top));
        }
    }
    map.width = static_cast<int>(w);
    map.height = static_cast<int>(h);
    error.clear();
    return map;
}

}  // namespace apex::content
