/*
 * Brings the package folder up to date, with one bundle for each source file and a manifest that
 * lists the assets in them. Each bundle's heading holds a hash of its source, the packer and the
 * key; if the last manifest has the same heading and the file exists, the old asset lines are kept
 * and nothing is baked. The rest is read, baked in parallel, joined, encrypted and written. A bad
 * source is noted as a problem and left out of the manifest, while a failed write throws and ends
 * the build.
 */
#include "Package.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "Asset.h"
#include "BQResEncryption.h"
#include "Score.h"
#include "SvgSprite.h"
#include "engine/assets/PackageFormat.h"
#include "engine/core/Files.h"

namespace threefold::packer {
namespace {

namespace fs = std::filesystem;

// A kind of asset, and the source files that it is baked from.
struct SourceKind {
    std::string_view Tag, Folder, Extension;
    std::vector<Asset> (*Read)(const fs::path& file, const std::string& text);
};

constexpr SourceKind SOURCE_KINDS[] = {
    {"sprite", "art", ".svg", ReadSprites},
    {"sound", "sounds", ".xml", ReadSounds},
};

// A source file on its way into the package.
struct Bundle {
    const SourceKind* Kind;
    fs::path Source;
    std::string File, Heading;
    // Either taken from the last manifest or made by WriteBundles. A reused bundle has lines but
    // no assets, which is how the baking and writing steps know to pass over it.
    std::vector<std::string> Lines{};
    std::vector<Asset> Assets{};
    std::vector<std::string> Baked{};
    bool Failed = false;
};

class PackageBuilder {
public:
    PackageBuilder(fs::path content, fs::path folder)
        : mContent(std::move(content)), mFolder(std::move(folder)), mEncryption(mContent) {}

    std::vector<std::string> Build() {
        ReadSources();
        BakeAssets();
        // Has to come before the manifest, because it fills in the asset lines that the manifest
        // lists.
        WriteBundles();
        WriteManifest();
        RemoveStaleBundles();
        return mProblems;
    }

private:
    // The asset lines of the last build, under the heading of their bundle.
    std::map<std::string, std::vector<std::string>> ReadManifest() const {
        std::map<std::string, std::vector<std::string>> bundles;
        std::istringstream manifest(ReadFile(mFolder / package::MANIFEST).value_or(""));
        std::vector<std::string>* lines = nullptr;
        for (std::string line; std::getline(manifest, line);) {
            if (line.starts_with("bundle\t")) {
                // The key is the whole heading with its hash, so a changed source no longer finds
                // its old lines.
                lines = &bundles[line];
            } else if (lines) {
                // The signature and key lines come before the first heading and are dropped.
                lines->push_back(line);
            }
        }
        return bundles;
    }

    void ReadSources() {
        const auto previous = ReadManifest();
        // A different packer or key makes every bundle stale.
        const auto salt =
            std::to_string(std::hash<std::string>()(ReadFile("/proc/self/exe").value_or("") + mEncryption.Key()));
        for (const SourceKind& kind : SOURCE_KINDS) {
            for (const fs::path& source : FindFiles(mContent / kind.Folder, kind.Extension)) {
                const std::string text = ReadFile(source).value_or("");
                // The path becomes a flat name: "art/icons/hero.svg" ends up as
                // "art.icons.hero.bundle".
                std::string file = source.lexically_relative(mContent).replace_extension(".bundle");
                std::ranges::replace(file, '/', '.');
                const auto heading = fmt::format("bundle\t{}\t{:x}", file, std::hash<std::string>()(salt + text));
                Bundle& bundle = mBundles.emplace_back(Bundle{&kind, source, file, heading});
                if (previous.contains(heading) && fs::exists(mFolder / file)) {
                    bundle.Lines = previous.at(heading);
                } else {
                    Attempt(bundle, "", [&] { bundle.Assets = kind.Read(source, text); });
                }
            }
        }
    }

    void BakeAssets() {
        // The pointers stay valid because no bundle is added after ReadSources.
        std::vector<std::pair<Bundle*, std::size_t>> jobs;
        for (Bundle& bundle : mBundles) {
            // Each job gets a slot of its own beforehand, so the workers can store their results
            // without a lock.
            bundle.Baked.resize(bundle.Assets.size());
            for (std::size_t i = 0; i < bundle.Assets.size(); ++i) jobs.emplace_back(&bundle, i);
        }
        InParallel(jobs.size(), [&](std::size_t job) {
            Bundle& bundle = *jobs[job].first;
            const std::size_t i = jobs[job].second;
            // One bad asset does not stop the others of its bundle, so their problems are reported
            // in the same run.
            Attempt(bundle, bundle.Assets[i].Name + ": ", [&] { bundle.Baked[i] = bundle.Assets[i].Bake(); });
        });
    }

    void WriteBundles() {
        for (Bundle& bundle : mBundles) {
            if (bundle.Failed || bundle.Assets.empty()) continue;
            std::string bytes;
            for (std::size_t i = 0; i < bundle.Assets.size(); ++i) {
                // The two numbers are the offset and size before encryption: assets of 100 and 50
                // bytes give "0 100" and "100 50".
                std::string line = fmt::format("{}\t{}\t{} {}", bundle.Kind->Tag, bundle.Assets[i].Name, bytes.size(),
                                               bundle.Baked[i].size());
                for (float metric : bundle.Assets[i].Metrics) line += fmt::format(" {}", metric);
                bundle.Lines.push_back(line);
                bytes += bundle.Baked[i];
            }
            Write(bundle.File, mEncryption.Encrypt(std::move(bytes)));
        }
    }

    void WriteManifest() {
        std::string manifest = fmt::format("{}\n", package::SIGNATURE);
        if (const std::string& key = mEncryption.Key(); !key.empty()) {
            // Two hexadecimal digits a byte, so 10 and 255 become "0aff"; unsigned, because a
            // plain char could be negative.
            manifest += fmt::format("key\t{:02x}\n", fmt::join(std::vector<unsigned char>(key.begin(), key.end()), ""));
        }
        std::map<std::string, fs::path> owners;
        for (const Bundle& bundle : mBundles) {
            if (bundle.Failed) continue;
            manifest += bundle.Heading + '\n';
            for (const std::string& line : bundle.Lines) {
                manifest += line + '\n';
                // Cuts off the place and metrics: the line for sprite Hero becomes "sprite Hero".
                // The tag stays in, so a sprite and a sound may share a name, but two sprites may
                // not, even if one is in a reused bundle.
                std::string asset = line.substr(0, line.rfind('\t'));
                std::ranges::replace(asset, '\t', ' ');
                if (const auto [owner, isNew] = owners.emplace(asset, bundle.Source); !isNew) {
                    mProblems.push_back(
                        fmt::format("{}: the {} is also in {}", bundle.Source.string(), asset, owner->second.string()));
                }
            }
        }
        // An unchanged manifest is not written again.
        if (ReadFile(mFolder / package::MANIFEST) != manifest) Write(package::MANIFEST, manifest);
    }

    void RemoveStaleBundles() const {
        std::set<fs::path> current;
        // Failed bundles count as current too, so a file from an earlier build stays in place.
        for (const Bundle& bundle : mBundles) current.insert(mFolder / bundle.File);
        for (const fs::path& file : FindFiles(mFolder, ".bundle")) {
            if (!current.contains(file)) fs::remove(file);
        }
    }

    void Write(std::string_view file, std::string_view bytes) const {
        if (!WriteFile(mFolder / file, bytes)) throw std::runtime_error("cannot write " + (mFolder / file).string());
    }

    void Attempt(Bundle& bundle, const std::string& place, const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            // Workers report here at the same time. The catch matters to them as well, since an
            // exception that leaves a thread ends the program.
            const std::lock_guard lock(mProblemMutex);
            bundle.Failed = true;
            mProblems.push_back(fmt::format("{}: {}{}", bundle.Source.string(), place, error.what()));
        }
    }

    const fs::path mContent, mFolder;
    // Built from mContent, so it has to be declared after it.
    const BQResEncryption mEncryption;
    std::vector<Bundle> mBundles;
    std::mutex mProblemMutex;
    std::vector<std::string> mProblems;
};

}  // namespace

std::vector<std::string> BakePackage(const fs::path& content, const fs::path& baked) {
    return PackageBuilder(content, baked / package::FOLDER).Build();
}

}  // namespace threefold::packer
