/*
 * Serves baked sprites and sounds by name from the bundles that a manifest lists. The first lookup
 * parses the manifest into one index for sprites and one for sounds. A bundle is loaded whole when
 * an entry in it is first read, and then kept. Callers get views into those kept bytes, so a
 * bundle's bytes must not change once they are loaded.
 */
#include "engine/assets/AssetPackage.h"

#include <sstream>

#include "engine/app/Application.h"
#include "engine/assets/PackageFormat.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/crypto/Crypto.h"

namespace threefold {
namespace {

// A bundle lies in the package's own folder: a manifest that names another place is damaged or forged.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == name.npos;
}

}  // namespace

AssetPackage& AssetPackage::Instance() {
    return Singleton<AssetPackage>();
}

AssetPackage::AssetPackage() : AssetPackage(Application::Current().BakedFolder() / package::FOLDER) {}

AssetPackage::AssetPackage(std::filesystem::path folder) : mFolder(std::move(folder)) {}

bool AssetPackage::Open() {
    if (!mOpened) mOpened = ReadManifest();
    return *mOpened;
}

bool AssetPackage::ReadManifest() {
    const std::string path = mFolder / package::MANIFEST;
    // A missing file reads as empty text and so fails the signature check below.
    std::istringstream manifest(ReadFile(path).value_or(""));
    std::string line;
    if (!std::getline(manifest, line) || line != package::SIGNATURE) {
        Log::Error("{0}: this is not the manifest of an asset package", path);
        return false;
    }
    for (int number = 2; std::getline(manifest, line); ++number) {
        if (ReadManifestLine(line)) continue;
        Log::Error("{0}:{1}: malformed line", path, number);
        return false;
    }
    return true;
}

bool AssetPackage::ReadManifestLine(const std::string& line) {
    std::istringstream fields(line);
    std::string tag, name;
    // A blank line or one with a single field is malformed. Further fields that are not read
    // below, such as a bundle's hash, are ignored.
    if (!std::getline(fields, tag, '\t') || !std::getline(fields, name, '\t')) return false;
    if (tag == "key") {
        mKey = crypto::FromHex(name).value_or("");
        return !mKey.empty();
    }
    if (tag == "bundle") {
        mBundles.push_back({name, std::nullopt});
        return IsPlainFileName(name);
    }
    // With no bundle line yet, the index below would wrap around from 0 - 1.
    if (mBundles.empty() || (tag != "sprite" && tag != "sound")) return false;

    Entry entry;
    entry.BundleIndex = mBundles.size() - 1;
    fields >> entry.Offset >> entry.Length;
    if (tag == "sprite") {
        PackedSprite& sprite = entry.Metrics;
        fields >> sprite.Size.x >> sprite.Size.y >> sprite.Pivot.x >> sprite.Pivot.y;
        fields >> sprite.Left >> sprite.Top >> sprite.Right >> sprite.Bottom;
    }
    // One check covers all the numbers, since the stream stays failed after the first that is
    // absent or unreadable. A name that comes twice keeps its first entry, as emplace does not
    // overwrite.
    if (!fields) return false;
    (tag == "sprite" ? mSprites : mSounds).emplace(name, entry);
    return true;
}

const AssetPackage::Entry* AssetPackage::Find(const Entries& entries, std::string_view name) {
    Open();
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> AssetPackage::Names(const Entries& entries) {
    Open();
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) names.push_back(name);
    return names;
}

std::optional<std::string_view> AssetPackage::ReadBytes(std::string_view name, const Entry& entry) {
    Bundle& bundle = mBundles[entry.BundleIndex];
    const auto path = mFolder / bundle.File;
    // The service is asked only when the package has a key. Whatever it returns is kept, even an
    // empty string, and the key is then not tried.
    if (!bundle.Bytes && !mKey.empty() && mDecryption) bundle.Bytes = mDecryption(bundle.File, path);
    if (!bundle.Bytes) {
        // A missing file is kept as empty bytes, so it is not looked for again. Plain bundles pass
        // through Scramble too, which does nothing without a key.
        bundle.Bytes = ReadFile(path).value_or("");
        package::Scramble(*bundle.Bytes, mKey);
    }
    // Testing the offset first keeps the subtraction from wrapping. In a bundle of 100 bytes,
    // offset 90 leaves 10, so a length of 20 is refused.
    if (entry.Offset > bundle.Bytes->size() || entry.Length > bundle.Bytes->size() - entry.Offset) {
        Log::Error("{0}: missing or cut short at byte {1}, which should hold {2}", path.string(), entry.Offset, name);
        return std::nullopt;
    }
    return std::string_view(*bundle.Bytes).substr(entry.Offset, entry.Length);
}

bool AssetPackage::HasSprite(std::string_view name) {
    return Find(mSprites, name);
}

std::optional<PackedSprite> AssetPackage::ReadSprite(std::string_view name) {
    const Entry* entry = Find(mSprites, name);
    const auto png = entry ? ReadBytes(name, *entry) : std::nullopt;
    if (!png) return std::nullopt;
    PackedSprite sprite = entry->Metrics;
    sprite.Png = *png;
    return sprite;
}

std::vector<std::string> AssetPackage::SpriteNames() {
    return Names(mSprites);
}

bool AssetPackage::HasSound(std::string_view name) {
    return Find(mSounds, name);
}

std::optional<std::string_view> AssetPackage::ReadSound(std::string_view name) {
    const Entry* entry = Find(mSounds, name);
    return entry ? ReadBytes(name, *entry) : std::nullopt;
}

std::vector<std::string> AssetPackage::SoundNames() {
    return Names(mSounds);
}

}  // namespace threefold
