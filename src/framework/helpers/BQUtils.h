#pragma once

#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "framework/services/AudioClipType.h"
#include "framework/services/UIManager.h"

namespace threefold {

class Image;
class SpriteRenderer;

// Short ways to the framework's modules. What depends on the game's own settings is in dialogs/GameBoundUtils.cpp.
class BQUtils {
public:
    template <class Panel>
    static Ref<Panel> OpenPanel(typename Panel::Data data) {
        return UIManager::Instance().OpenPanel<Panel>(std::move(data));
    }
    template <class Panel>
    static Ref<Panel> OpenPanel() {
        return UIManager::Instance().OpenPanel<Panel>();
    }
    template <class Panel>
    static void ClosePanel() {
        UIManager::Instance().ClosePanel<Panel>();
    }
    // Empty for one that was never made.
    template <class Panel>
    static Ref<Panel> GetPanel() {
        return UIManager::Instance().GetPanel<Panel>();
    }
    template <class Table>
    static Table& GetTable() {
        return Table::Instance();
    }

    // Without arguments the text is not formatted, so its braces stay.
    static std::string GetLangTxt(std::string_view key);
    template <class... Args>
    static std::string GetLangTxt(std::string_view key, const Args&... args) {
        return Format(GetLangTxt(key), args...);
    }
    static std::string GetServerURL();

    static void PlaySound(AudioClipType type) { PlaySound(EnumName(type)); }
    static void PlaySound(const std::string& soundName);
    static void PlayBGM(AudioClipType type);

    // The sprite arrives later, unless it is cached; of several asked for, the last stays. An empty name does nothing.
    static void LoadRes(Image* image, const std::string& resName);
    static void LoadRes(SpriteRenderer* renderer, const std::string& resName);
    // Makes a visual effect at a world position, unless the player has switched effects off.
    static void InitFromRes(const std::string& resName, Vec2 initPos, float initRot = 0, Node* parent = nullptr);
    // The same whatever the switch says.
    static void InitFromResAlways(const std::string& resName, Vec2 initPos, float initRot = 0, Node* parent = nullptr);
};

}  // namespace threefold
