#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Crypto.h"

namespace threefold {

// The name and the stored form of one configuration file. The build's tool writes what the SDK reads.
struct ConfigCipher {
    bool IsSdkFile = false;
    std::string Marker;
    std::string BundleId;

    std::string FileName() const { return crypto::Md5Hex((IsSdkFile ? "SdkConfig" : "Config") + BundleId); }

    std::string Encipher(std::string_view plain) const { return crypto::ToBase64(crypto::XxteaEncrypt(plain, Key())); }

    std::optional<std::string> Decipher(std::string_view stored) const {
        const auto block = crypto::FromBase64(stored);
        return block ? crypto::XxteaDecrypt(*block, Key()) : std::nullopt;
    }

    std::string Key() const { return crypto::Md5Hex(Marker + BundleId); }
};

}  // namespace threefold
