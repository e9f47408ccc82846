#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace threefold {

class Text;

// Registers the player's first nickname, or changes it. Once the server accepts, it is stored and `done` runs.
void SubmitNickname(const std::string& nickname, const Action& done = {});

// Keeps the text on its node in step with the player's name.
class NickNameUpdate : public Component {
private:
    void Awake() override;
    void Start() override { OnNicknameChange(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnNicknameChange();

    Ref<Text> mTxt;
};

}  // namespace threefold
