/*
 * Finds sprites and templates by name and keeps the results in two maps, a common and a persistent
 * one. A name not yet in its map waits in mRequests until Update looks it up and calls back. The
 * package is opened a frame after Init, and the module reports itself ready only if that works.
 */
#include "framework/services/ResourceManager.h"

#include "engine/assets/AssetPackage.h"
#include "engine/assets/PackageFormat.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"

namespace threefold {

REGISTER_COMPONENT(ResourceManager)

void ResourceManager::Init() {
    // The decryption has to be in place before OpenPackage runs in the next frame.
    if (ResourceConfig::Instance().EnableEncryption)
        AssetPackage::Instance().SetDecryption(&BQResDecryption::LoadFromMemory);
    NextFrame({this, &ResourceManager::OpenPackage});
}

void ResourceManager::OpenPackage() {
    if (!AssetPackage::Instance().Open())
        return Log::Error("The asset package {0} cannot be opened", ResourceConfig::Instance().ResourceFolder);
    InitDone();
}

void ResourceManager::Load(const std::string& name, Completion complete, bool persistent) {
    if (name.empty()) return;
    // Only the map asked for is searched, so a name held in the common one is looked up again for
    // a persistent request. Cached searches both.
    const Cache& cache = CacheFor(persistent);
    if (const auto found = cache.find(name); found != cache.end()) return complete(&found->second);
    mRequests.push_back({name, std::move(complete), persistent});
}

void ResourceManager::Update() {
    // What the callbacks ask for waits for the next frame, which spreads a long list over time.
    for (const Request& request : std::exchange(mRequests, {})) {
        // The entry is made even when nothing is found, so later requests for that name are
        // answered from the map at once. Map entries keep their address, so pointers handed out
        // earlier stay valid as names are added.
        Asset& asset = CacheFor(request.IsPersistent)[request.Name];
        asset = {Sprite::Find(request.Name), Templates::Find(request.Name)};
        if (!asset.AsSprite && !asset.AsTemplate) Log::Warning("There is no asset named {0}", request.Name);
        Guarded([&] { request.Complete(&asset); });
    }
}

const Asset* ResourceManager::Cached(const std::string& name) const {
    for (const Cache* cache : {&mCommonResDic, &mPersistentResDic})
        if (const auto found = cache->find(name); found != cache->end()) return &found->second;
    Log::Error("Resource [{0}] hasn't been preloaded yet!", name);
    return nullptr;
}

std::shared_ptr<SceneLoad> ResourceManager::LoadScene(const std::string& sceneName) {
    return Scenes::LoadAsync(sceneName);
}

void ResourceManager::DealData(std::string& data) {
    const auto& codes = ResourceConfig::Instance().BuildCodes;
    package::Scramble(data, std::string(codes.begin(), codes.end()));
}

std::string BQResDecryption::LoadFromMemory(const std::string& /*bundleName*/, const std::filesystem::path& path) {
    // A file that cannot be read gives an empty bundle.
    std::string bytes = ReadFile(path).value_or("");
    ResourceManager::DealData(bytes);
    return bytes;
}

}  // namespace threefold
