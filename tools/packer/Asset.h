#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace threefold::packer {

// One named asset of a source file. Baking is put off, so that all assets can share the processors.
struct Asset {
    std::string Name;
    std::vector<float> Metrics;         // what the manifest says of it beside its place
    std::function<std::string()> Bake;  // throws when the source is malformed
};

// The sorted files with an extension in and below a folder; a file stands for itself.
inline std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& root, std::string_view extension) {
    if (std::filesystem::is_regular_file(root)) return {root};
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(root)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

// Calls `work` with every index below `count`, on all processors.
inline void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers(std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())));
    for (auto& worker : workers) {
        worker = std::jthread([&] {
            for (std::size_t index = next++; index < count; index = next++) work(index);
        });
    }
}

}  // namespace threefold::packer
