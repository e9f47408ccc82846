// Enciphers the SDK's two configuration files for a build.
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Files.h"
#include "sdk/core/ConfigCipher.h"

namespace {

using namespace threefold;
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    if (auto bytes = ReadFile(file)) return *bytes;
    throw std::runtime_error("cannot read " + file.string());
}

void Encipher(const ConfigCipher& cipher, const fs::path& source, const fs::path& folder) {
    const fs::path target = folder / cipher.FileName();
    const std::string stored = cipher.Encipher(Read(source));
    // An unchanged target is left alone and keeps its modification time, so build steps that
    // depend on it need not rerun. A target that cannot be read compares unequal and is written.
    if (ReadFile(target) != stored && !WriteFile(target, stored))
        throw std::runtime_error("cannot write " + target.string());
}

}  // namespace

// Wrong usage exits with 2. Unreadable files, malformed JSON and missing settings throw and exit
// with 1; if the second file fails, the first has already been written.
int main(int argc, char** argv) try {
    if (argc != 5) {
        std::cerr << "usage: sdkconfig SETTINGS_FILE APPLICATION_FILE SDK_FILE OUTPUT_FOLDER\n";
        return 2;
    }
    const auto settings = nlohmann::json::parse(Read(argv[1]));
    Encipher({false, settings.at("AppConfigMarker"), settings.at("BundleId")}, argv[2], argv[4]);
    Encipher({true, settings.at("SdkConfigMarker"), settings.at("BundleId")}, argv[3], argv[4]);
} catch (const std::exception& error) {
    std::cerr << "sdkconfig: " << error.what() << '\n';
    return 1;
}
