/*
 * Takes the bundle key from the content's settings and scrambles bundles with it; without the
 * settings file, or with encryption turned off there, the key stays empty.
 */
#include "BQResEncryption.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/PackageFormat.h"
#include "engine/core/Files.h"

namespace threefold::packer {

BQResEncryption::BQResEncryption(const std::filesystem::path& content) {
    const auto text = ReadFile(content / "settings/ResourceConfig.json");
    if (!text) return;
    // The last two arguments make malformed text throw and allow comments in it.
    const auto config = nlohmann::json::parse(*text, nullptr, true, true);
    if (!config.value("EnableEncryption", true)) return;
    const auto codes = config.value("BuildCodes", std::vector<unsigned char>());
    mKey.assign(codes.begin(), codes.end());
}

std::string BQResEncryption::Encrypt(std::string bundle) const {
    package::Scramble(bundle, mKey);
    return bundle;
}

}  // namespace threefold::packer
