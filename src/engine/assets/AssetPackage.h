#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace threefold {

// A baked sprite. Sizes are in SVG units, whatever the density of the picture.
struct PackedSprite {
    std::string_view Png;  // lasts as long as the package
    Vec2 Size{};
    Vec2 Pivot{};  // 0..1, y up
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The baked sprites and sounds, by plain name. It opens at its first use, so the launcher can draw from it.
class AssetPackage {
public:
    // Reads the scrambled bundle at a path and gives its plain bytes.
    using Decryption = std::function<std::string(const std::string& bundleName, const std::filesystem::path& path)>;

    static AssetPackage& Instance();

    AssetPackage();
    explicit AssetPackage(std::filesystem::path folder);

    // Reads the manifest unless that was done. False, and logged once, when it is missing or malformed.
    bool Open();

    // Until a service is set, scrambled bundles are restored with the key that they were baked with.
    void SetDecryption(Decryption decryption) { mDecryption = std::move(decryption); }

    bool HasSprite(std::string_view name);
    std::optional<PackedSprite> ReadSprite(std::string_view name);
    std::vector<std::string> SpriteNames();

    bool HasSound(std::string_view name);
    // The sound as a WAV file. Its bytes last as long as the package.
    std::optional<std::string_view> ReadSound(std::string_view name);
    std::vector<std::string> SoundNames();

private:
    struct Bundle {
        std::string File;
        std::optional<std::string> Bytes;
    };
    struct Entry {
        std::size_t BundleIndex = 0, Offset = 0, Length = 0;
        PackedSprite Metrics;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    bool ReadManifest();
    bool ReadManifestLine(const std::string& line);
    const Entry* Find(const Entries& entries, std::string_view name);
    std::vector<std::string> Names(const Entries& entries);
    std::optional<std::string_view> ReadBytes(std::string_view name, const Entry& entry);

    std::filesystem::path mFolder;
    std::optional<bool> mOpened;
    std::string mKey;
    Decryption mDecryption;
    std::vector<Bundle> mBundles;
    Entries mSprites, mSounds;
};

}  // namespace threefold
