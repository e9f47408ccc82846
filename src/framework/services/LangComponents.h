#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "framework/services/SystemLanguage.h"

namespace threefold {

class Sprite;

// Sets its node's content whenever it is enabled, and again when the language changes while it is.
class LangComponent : public Component {
protected:
    virtual void Apply() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// Shows a key's text on its node's Text. With an empty key it leaves the text to the screen's code.
class LangText : public LangComponent {
    COMPONENT(LangText, Component, Key, Params)

public:
    std::string Key;
    std::vector<std::string> Params;

protected:
    void OnEnable() override;
    void Apply() override;
};

// Shows the sprite that a key's text names on its node's Image.
class LangImage : public LangComponent {
    COMPONENT(LangImage, Component, Key, FitSize)

public:
    std::string Key;
    bool FitSize = false;

protected:
    void Apply() override;
};

struct LangSprite {
    SystemLanguage LangType = SystemLanguage::English;
    const Sprite* LSprite = nullptr;
};
BOOST_DESCRIBE_STRUCT(LangSprite, (), (LangType, LSprite))

// Shows the sprite of the game's language, or else of the default one.
class LangImageSet : public LangComponent {
    COMPONENT(LangImageSet, Component, LangSprites, FitSize)

public:
    std::vector<LangSprite> LangSprites;
    bool FitSize = false;

protected:
    void Apply() override;
};

// Shows the sprite of the device's language, so it works before the framework has started.
class LangImageSys : public Component {
    COMPONENT(LangImageSys, Component, LangSprites, FitSize)

public:
    std::vector<LangSprite> LangSprites;
    bool FitSize = false;

protected:
    void OnEnable() override;
};

}  // namespace threefold
