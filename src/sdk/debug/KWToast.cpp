#include "sdk/debug/KWToast.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(KWToast)

void KWToast::ShowToast(const std::string& message) {
    constexpr float SECONDS = 2;
    const Ref<KWToast> instance = Instance();
    if (!instance) return;
    instance->GetNode()->SetActive(true);
    instance->toastText->SetText(message);
    instance->Invoke(&KWToast::Hide, SECONDS);
}

}  // namespace threefold
