#pragma once

#include <string>

#include "framework/kernel/Settings.h"

namespace threefold {

// The addresses and secrets of the TCP transport and the HTTP JSON API. The API shares the SDK's XXTEA key.
struct NetworkSettings : ConfigBase<NetworkSettings> {
    std::string VersionDataUrl;
    std::string APIToken;
    std::string AESKey;  // 16 characters
    std::string AESIV;   // 16 digits
};
BOOST_DESCRIBE_STRUCT(NetworkSettings, (), (VersionDataUrl, APIToken, AESKey, AESIV))

}  // namespace threefold
