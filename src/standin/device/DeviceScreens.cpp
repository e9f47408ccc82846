/*
 * Shows adverts, purchase questions and short messages, each on a screen made from a template. A
 * static opener creates the screen, finds its component and fills it in. The advert and the store
 * sheet keep the caller's callback until the player closes or answers them, then remove their node
 * and report the outcome.
 */
#include "standin/device/DeviceScreens.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Templates.h"
#include "framework/services/LanguageExtension.h"
#include "framework/services/LanguageManager.h"
#include "sdk/purchase/IStore.h"
#include "standin/device/DeviceSettings.h"

namespace threefold::standin {

REGISTER_COMPONENT(TestAdvert)
REGISTER_COMPONENT(StoreSheet)
REGISTER_COMPONENT(PhoneToast)

Ref<Node> OpenDeviceScreen(std::string_view templateName) {
    // The template must carry the component that its opener asks for, as the openers use it at
    // once.
    const Ref<Node> screen = Templates::Instantiate(templateName);
    screen->KeepAcrossScenes();
    return screen;
}

void TestAdvert::Play(bool isRewarded, Action onEarned, Delegate<void(bool)> onClose) {
    const Ref<TestAdvert> advert = OpenDeviceScreen("TestAdvert")->GetComponent<TestAdvert>();
    // An advert without a reward gets an empty action, so Update has nothing to grant when the
    // time is up.
    advert->mOnEarned = isRewarded ? onEarned : Action{};
    advert->mOnClose = onClose;
    advert->mIsRewarded = isRewarded;
    advert->mLength = DeviceSettings::Instance().AdSeconds;
    // Sets the bar, the warning and the countdown at once, instead of leaving them as the template
    // has them until the next frame.
    advert->Update();
}

void TestAdvert::Update() {
    mElapsed += Time::UnscaledDelta();
    const bool isOver = mElapsed >= mLength;
    // Update goes on running after the end, so the action is taken out of its field as it is
    // called and the reward is granted once.
    if (isOver) mOnEarned.Take()();
    // A length of 0 is over immediately, so the division is not reached.
    mProgress->SetFillAmount(isOver ? 1 : mElapsed / mLength);
    mContinue->SetActive(isOver);
    mWarning->SetActive(mIsRewarded && !isOver);
    mCountdown->GetNode()->SetActive(mIsRewarded);
    // Rounded up, so with 0.8 seconds left the countdown reads 1, not 0.
    LanguageExtension::SetLangText(mCountdown, isOver ? "StandIn_AdEarned" : "StandIn_AdCountdown",
                                   CeilToInt(mLength - mElapsed));
}

void TestAdvert::Close() {
    GetNode()->Destroy();
    // Closing after 3 of 5 seconds reports false, after the full 5 true.
    mOnClose.Take()(mElapsed >= mLength);
}

void StoreSheet::Ask(const StoreProduct& product, Delegate<void(bool)> onAnswer) {
    const Ref<StoreSheet> sheet = OpenDeviceScreen("StoreSheet")->GetComponent<StoreSheet>();
    const LanguageManager& language = LanguageManager::Instance();
    const std::string nameKey = "StandIn_Product_" + product.Id;
    // A product without a translated name shows the title that came with it.
    sheet->mTitle->SetText(language.HasKey(nameKey) ? language.GetText(nameKey) : product.Title);
    sheet->mPrice->SetText(product.PriceText);
    sheet->mOnAnswer = onAnswer;
    sheet->mOpenedAt = Time::Unscaled();
}

void StoreSheet::CancelBeside() {
    // A tap that comes too early is dropped, not delayed. The sheet's own Cancel has no such wait.
    if (Time::Unscaled() - mOpenedAt >= DOUBLE_TAP_SECONDS) Cancel();
}

void StoreSheet::Answer(bool confirmed) {
    GetNode()->Destroy();
    // Taking the callback out leaves nothing for a second tap to answer.
    mOnAnswer.Take()(confirmed);
}

Ref<Node> PhoneToast::Show(const std::string& message) {
    constexpr float SECONDS = 2;
    const Ref<Node> screen = OpenDeviceScreen("PhoneToast");
    const Ref<PhoneToast> toast = screen->GetComponent<PhoneToast>();
    toast->mMessage->SetText(message);
    // The timer is what removes the toast, as it has no handler for a tap.
    toast->AfterUnscaled(SECONDS, [screen] { screen->Destroy(); });
    return screen;
}

}  // namespace threefold::standin
