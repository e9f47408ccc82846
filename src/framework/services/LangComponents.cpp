#include "framework/services/LangComponents.h"

#include <algorithm>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/LanguageExtension.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/ResourceManager.h"

namespace threefold {

REGISTER_COMPONENT(LangText)
REGISTER_COMPONENT(LangImage)
REGISTER_COMPONENT(LangImageSet)
REGISTER_COMPONENT(LangImageSys)

namespace {

// The sprite of the first of the languages that has one; with none, the image keeps its own.
void ShowSpriteOf(std::initializer_list<SystemLanguage> languages, const std::vector<LangSprite>& sprites,
                  const Ref<Image>& image, bool fitSize) {
    for (const SystemLanguage language : languages) {
        const auto found = std::ranges::find(sprites, language, &LangSprite::LangType);
        if (found == sprites.end()) continue;
        image->SetSprite(found->LSprite);
        break;
    }
    if (fitSize) image->SetNativeSize();
}

}  // namespace

// The launcher is made of the same kit as the screens, but shows before there is a language module.
void LangComponent::OnEnable() {
    auto* language = BQGame::FindModule<LanguageManager>();
    if (!language) return;
    language->LangChanged += {this, &LangComponent::Apply};
    Apply();
}

void LangComponent::OnDisable() {
    if (auto* language = BQGame::FindModule<LanguageManager>()) language->LangChanged -= {this, &LangComponent::Apply};
}

void LangText::OnEnable() {
    // Most texts of the kit have no key, and need not listen.
    if (!Key.empty()) LangComponent::OnEnable();
}

void LangText::Apply() {
    const std::vector<FormatArg> args(Params.begin(), Params.end());
    LanguageExtension::SetLangTextList(GetComponent<Text>(), Key, args);
}

void LangImage::Apply() {
    const auto show = [this](const Sprite* sprite) {
        const Ref<Image> image = GetComponent<Image>();
        image->SetSprite(sprite);
        if (FitSize) image->SetNativeSize();
    };
    ResourceManager::Instance().LoadResAsync<Sprite>(LanguageManager::Instance().GetText(Key), {this, show});
}

void LangImageSet::Apply() {
    const LanguageManager& language = LanguageManager::Instance();
    ShowSpriteOf({language.LangType(), language.Settings().DefaultLang}, LangSprites, GetComponent<Image>(), FitSize);
}

void LangImageSys::OnEnable() {
    ShowSpriteOf({DeviceLanguage()}, LangSprites, GetComponent<Image>(), FitSize);
}

}  // namespace threefold
