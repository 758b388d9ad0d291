#pragma once
// A height map as a greyscale PGM picture (P2 text or P5 binary, 8 or 16 bits, as paint
// programs save it): one sample per pixel, rows along x from the top (z = 0) down, black
// lowest and white highest.

#include <string>
#include <vector>

namespace apex::content {

struct HeightMap {
    int width = 0;
    int height = 0;
    std::vector<float> values;  // 0..1, row by row
};

// Empty error when it was read; otherwise what is wrong, naming the file.
HeightMap readHeightMap(const std::string& path, std::string& error);

}  // namespace apex::content
