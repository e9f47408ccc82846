#include "framework/helpers/BQUtils.h"

#include <unordered_map>

#include "engine/canvas/Image.h"
#include "engine/core/Singleton.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/AudioManager.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/ResourceManager.h"

namespace threefold {
namespace {

// A cached sprite overtakes one that is still loading, which must then not replace it in a reused cell.
struct AwaitedSprites {
    std::unordered_map<const void*, std::string> NameByTarget;
};

template <class Target>
void LoadSpriteInto(Target* target, const std::string& name) {
    if (!target || name.empty()) return;
    Singleton<AwaitedSprites>().NameByTarget[target] = name;
    ResourceManager::Instance().LoadResAsync<Sprite>(name, [target, name, alive = Ref(target)](const Sprite* sprite) {
        auto& awaited = Singleton<AwaitedSprites>().NameByTarget;
        const auto entry = awaited.find(target);
        if (!alive || entry == awaited.end() || entry->second != name) return;
        awaited.erase(entry);
        alive->SetSprite(sprite);
    });
}

}  // namespace

std::string BQUtils::GetLangTxt(std::string_view key) {
    return LanguageManager::Instance().GetText(key);
}

void BQUtils::PlaySound(const std::string& soundName) {
    AudioManager::Instance().PlaySound(soundName, 1);
}

void BQUtils::PlayBGM(AudioClipType type) {
    AudioManager::Instance().PlayBGMusic(EnumName(type));
}

void BQUtils::LoadRes(Image* image, const std::string& resName) {
    LoadSpriteInto(image, resName);
}

void BQUtils::LoadRes(SpriteRenderer* renderer, const std::string& resName) {
    LoadSpriteInto(renderer, resName);
}

void BQUtils::InitFromResAlways(const std::string& resName, Vec2 initPos, float initRot, Node* parent) {
    // Owned by the parent, so that an effect whose unit has gone meanwhile is not made at the top of the scene.
    const auto place = [=](Node* prototype) {
        const Ref<Node> copy = Instantiate(prototype, parent);
        if (!copy) return;
        copy->SetPosition(initPos);
        copy->SetRotation(initRot);
    };
    using Callback = Delegate<void(Node*)>;
    ResourceManager::Instance().LoadResAsync<Node>(resName, parent ? Callback(parent, place) : Callback(place));
}

}  // namespace threefold
