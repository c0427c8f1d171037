#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mixdrill::testing {

// The whole file as bytes; empty when there is no regular file to read.
inline std::string readFile(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace mixdrill::testing
