#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace threefold {
class Image;
class Text;
struct StoreProduct;
}  // namespace threefold

// What the phone would show over the game. These outlive scenes and run on unscaled time, as the game is frozen below.
namespace threefold::standin {

Ref<Node> OpenDeviceScreen(std::string_view templateName);

// An advert that says what it is, counts down and can be closed at any time.
class TestAdvert : public Component {
    COMPONENT(TestAdvert, Component, mCountdown, mProgress, mWarning, mContinue, Close)

public:
    // A rewarded one grants its reward as its time is up, before the player closes it.
    static void Play(bool isRewarded, Action onEarned, Delegate<void(bool watched)> onClose);

private:
    void Update() override;
    void Close();

    Ref<Text> mCountdown;
    Ref<Image> mProgress;
    Ref<Node> mWarning;
    Ref<Node> mContinue;
    Action mOnEarned;
    Delegate<void(bool)> mOnClose;
    bool mIsRewarded = false;
    float mLength = 0;
    float mElapsed = 0;
};

// The store's question before a purchase.
class StoreSheet : public Component {
    COMPONENT(StoreSheet, Component, mTitle, mPrice, Confirm, Cancel, CancelBeside)

public:
    static void Ask(const StoreProduct& product, Delegate<void(bool confirmed)> onAnswer);

private:
    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }
    // A tap beside the sheet, which is not taken for the second tap of a double tap on the price that opened it.
    void CancelBeside();
    void Answer(bool confirmed);

    Ref<Text> mTitle;
    Ref<Text> mPrice;
    Delegate<void(bool)> mOnAnswer;
    float mOpenedAt = 0;
};

class PhoneToast : public Component {
    COMPONENT(PhoneToast, Component, mMessage)

public:
    static Ref<Node> Show(const std::string& message);

private:
    Ref<Text> mMessage;
};

}  // namespace threefold::standin
