#pragma once

#include <filesystem>
#include <string>

namespace threefold::packer {

// Scrambles bundles with the key of the content's ResourceConfig; in the game, BQResDecryption restores them.
class BQResEncryption {
public:
    explicit BQResEncryption(const std::filesystem::path& content);

    // Empty when encryption is off, which leaves the bundles as they are.
    const std::string& Key() const { return mKey; }
    std::string Encrypt(std::string bundle) const;

private:
    std::string mKey;
};

}  // namespace threefold::packer
