#pragma once

#include <string>

#include "framework/kernel/Singletons.h"

namespace threefold {

class Text;

// The sample scene's toast.
class KWToast : public S_MonoSingleton<KWToast> {
    COMPONENT(KWToast, Component, toastText, ToastDuration)

public:
    // A second message replaces the first and goes when that would have.
    static void ShowToast(const std::string& message);

private:
    void Start() override { Hide(); }
    void Hide() { GetNode()->SetActive(false); }

    Ref<Text> toastText;
    float ToastDuration = 2;
};

}  // namespace threefold
