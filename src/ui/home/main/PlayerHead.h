#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace threefold {

class Image;
class WebImage;

// Fills the two pictures of the template PlayerHead. Head 0 is the picture at the address, or without one the first of
// the built-in heads; a negative head shows none.
void ShowHead(Image* builtIn, WebImage* web, int headID, const std::string& url);

// Keeps a head picture in step with the player's own.
class PlayerHeadUpdate : public Component {
    COMPONENT(PlayerHeadUpdate, Component, mImg, mWmg)

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerHeadChange();

    Ref<Image> mImg;
    Ref<WebImage> mWmg;
};

}  // namespace threefold
