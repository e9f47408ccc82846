#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/SDKValue.h"

namespace threefold {

// One entry of a configuration file. A property list's lists and maps are held as JSON text.
struct PlayerPrefPair {
    std::string Key;
    SDKValue Value;
};

using ConfigPairs = std::vector<PlayerPrefPair>;

// Loads the application file and the SDK file, which the build enciphers, into KWStaticParams. A missing file counts
// as empty; whatever reads one that cannot be deciphered throws std::runtime_error.
class KWLoadConfig {
public:
    // Logs a corrupt file and stops there, leaving the rest at its defaults.
    static void LoadSDKConfig(const std::string& bundleId);

    static ConfigPairs ParseAndroidConfig(const std::string& bundleId);
    static ConfigPairs ParseAndroidSDKConfig(const std::string& bundleId);
    static ConfigPairs ParseiOSConfig(const std::string& bundleId);
    static ConfigPairs ParseiOSSDKConfig(const std::string& bundleId);

    static std::string DecryptFileBody(std::string_view text, bool isSdkFile);
    static void ParseConfigsInner(const ConfigPairs& pairs, bool isSdkFile);
    static std::string GetConfigByKey(const std::string& key, const std::string& bundleId);
    static std::string GetiOSBundleID();
};

// Lines of key=value.
class KWProperties {
public:
    static SDKParams Load(std::string_view text);
};

class KWLoadPropertiesConfig {
public:
    static ConfigPairs GetKWConfig(const std::string& fileName, bool isSdkFile);
    static ConfigPairs GetAllFromProperties(std::string_view plainText);
};

class KWLoadPlistConfig {
public:
    // Here a missing file is a fault too.
    static ConfigPairs GetAllFromPlist(const std::string& fileName, bool isSdkFile);
    static ConfigPairs GetAllFromXML(const std::string& name);
};

// The contents of the last file, by path, in or below the content folder whose name contains the text; else empty.
std::string ReadLastContentFile(std::string_view namePart);

}  // namespace threefold
