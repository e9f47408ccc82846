#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the packer and the game agree on. A package is a folder of bundles, one for each source file, and a manifest
// of tab-separated lines:
//
//     threefold-package 1
//     key     <scramble key in hex>                      (only when the bundles are scrambled)
//     bundle  <file>  <hash of its source>
//     sprite  <name>  <offset> <length> <width> <height> <pivot x> <pivot y> <left> <top> <right> <bottom>
//     sound   <name>  <offset> <length>
//
// Sprites are PNG and sounds WAV; both belong to the bundle named last.
namespace threefold::package {

inline constexpr std::string_view FOLDER = "package";
inline constexpr std::string_view MANIFEST = "manifest.txt";
inline constexpr std::string_view SIGNATURE = "threefold-package 1";

// XORs every 500th byte with the repeating key. It is its own inverse.
inline void Scramble(std::string& data, std::string_view key) {
    constexpr std::size_t STRIDE = 500;
    if (key.empty()) return;
    for (std::size_t n = 0; n * STRIDE < data.size(); ++n) data[n * STRIDE] ^= key[n % key.size()];
}

}  // namespace threefold::package
