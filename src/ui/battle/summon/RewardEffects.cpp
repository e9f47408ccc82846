/*
 * Drives two effects: a glow tinted by quality, and a burst with a sound that can be replayed.
 */
#include "ui/battle/summon/RewardEffects.h"

#include "data/Const.h"
#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

REGISTER_COMPONENT(RewardGlow)
REGISTER_COMPONENT(Cheer)

void RewardGlow::SetQuality(int quality) {
    // Stored first, since GetColor and IsRare read it below.
    mQuality = quality;
    for (const auto& light : mLights) light->SetColor(GetColor());
    mGobRare->SetActive(IsRare());
}

Color RewardGlow::GetColor() const {
    return Const::Value::GetQualityColor(mQuality);
}

// Particles start over whenever they are switched on.
void Cheer::Play() {
    mGobBurst->SetActive(false);
    mGobBurst->SetActive(true);
    BQUtils::PlaySound(mSound);
}

void Cheer::OnDisable() {
    // Otherwise enabling the component's node again could replay the burst without its sound.
    mGobBurst->SetActive(false);
}

}  // namespace threefold
