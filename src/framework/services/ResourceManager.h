#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

class Sprite;
struct SceneLoad;

// The asset package's name and scramble key. The packer reads the same file.
struct ResourceConfig : ConfigBase<ResourceConfig> {
    bool SimulateAssetBundleInEditor = false;
    bool EnableEncryption = true;
    std::string ResourceFolder = "GameData";
    std::vector<std::uint8_t> BuildCodes;
};
BOOST_DESCRIBE_STRUCT(ResourceConfig, (), (SimulateAssetBundleInEditor, EnableEncryption, ResourceFolder, BuildCodes))

// Whatever goes by one name: a sprite, an object template, or nothing after a failed load.
struct Asset {
    const Sprite* AsSprite = nullptr;
    Ref<Node> AsTemplate;
};

// Loads sprites and object templates by plain name and keeps them for the whole run.
// T is Sprite, Node (a template's prototype, for Instantiate) or Asset (either).
class ResourceManager : public Module<ResourceManager> {
public:
    template <class T>
    using Loaded = std::conditional_t<std::same_as<T, Node>, Node*, const T*>;

    // Ready a frame later, and not at all when the package cannot be opened.
    void Init() override;

    // Calls back in a later frame; at once for a cached name; never for an empty one. A failed load gives null.
    template <class T>
    void LoadResAsync(const std::string& name, Delegate<void(Loaded<T>)> complete, bool persistent = false) {
        Load(
            name, [complete](const Asset* asset) { complete(Cast<T>(asset)); }, persistent);
    }
    // Only for a name that has been loaded before; any other is an error and gives null.
    template <class T>
    Loaded<T> LoadResSync(const std::string& name) const {
        return Cast<T>(Cached(name));
    }

    // These give the component T of a template's prototype.
    template <class T>
    void LoadPrefabAsync(const std::string& name, Delegate<void(Ref<T>)> complete) {
        LoadResAsync<Node>(name, [complete](Node* prototype) { complete(ComponentOf<T>(prototype)); });
    }
    template <class T>
    Ref<T> LoadPrefabSync(const std::string& name) const {
        return ComponentOf<T>(LoadResSync<Node>(name));
    }
    // A data asset is a template whose one component holds the data.
    template <class T>
    void LoadScriptableAsync(const std::string& name, Delegate<void(Ref<T>)> complete) {
        LoadPrefabAsync<T>(name, std::move(complete));
    }
    template <class T>
    Ref<T> LoadScriptableSync(const std::string& name) const {
        return LoadPrefabSync<T>(name);
    }

    std::shared_ptr<SceneLoad> LoadScene(const std::string& sceneName);
    // Nothing is ever unloaded.
    void Release() {}

    // Scrambles a bundle's bytes with the configured key, or restores them.
    static void DealData(std::string& data);

private:
    using Cache = std::map<std::string, Asset>;
    using Completion = Delegate<void(const Asset*)>;
    struct Request {
        std::string Name;
        Completion Complete;
        bool IsPersistent;
    };

    template <class T>
    static Loaded<T> Cast(const Asset* asset) {
        if constexpr (std::same_as<T, Node>) {
            return asset ? asset->AsTemplate.Get() : nullptr;
        } else if constexpr (std::same_as<T, Sprite>) {
            return asset ? asset->AsSprite : nullptr;
        } else {
            return asset;
        }
    }
    template <class T>
    static Ref<T> ComponentOf(const Node* prototype) {
        return prototype ? prototype->GetComponent<T>() : nullptr;
    }

    void Update() override;
    void OpenPackage();
    void Load(const std::string& name, Completion complete, bool persistent);
    const Asset* Cached(const std::string& name) const;
    Cache& CacheFor(bool persistent) { return persistent ? mPersistentResDic : mCommonResDic; }

    Cache mPersistentResDic;
    Cache mCommonResDic;
    std::vector<Request> mRequests;
};

// Restores a scrambled bundle for the asset package.
class BQResDecryption {
public:
    static std::string LoadFromMemory(const std::string& bundleName, const std::filesystem::path& path);
};

}  // namespace threefold
