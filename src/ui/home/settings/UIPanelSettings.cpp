/*
 * Shows the player's profile and game settings, and opens the panels that change the name, head
 * and language or take a gift code. OnOpen fills the controls from PlayerData and SettingData, and
 * each change is written back at once, with no confirm step. The control events are connected only
 * between OnOpen and OnClose, while the buttons are bound once in OnInit. Account binding, account
 * deletion and the privacy policy are handed to the SDKManager.
 */
#include "ui/home/settings/UIPanelSettings.h"

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/AudioManager.h"
#include "framework/widgets/UIToggleSwap.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/mail/UIPanelGiftCode.h"
#include "ui/home/settings/ServerCells.h"
#include "ui/home/settings/UIPanelChangeHead.h"
#include "ui/home/settings/UIPanelChangeName.h"
#include "ui/home/settings/UIPanelLangChoose.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelSettings)

void UIViewSettings::RegistView() {
    DismissableView::RegistView();
    // Each key is the field's name with its first underscore turned into "@". OnInit and OnOpen
    // use these refs without a check, so a new control needs its line here.
    Bind(Btn_ChangeHead, "Btn@ChangeHead");
    Bind(Btn_ChangeName, "Btn@ChangeName");
    Bind(Btn_ChangeLang, "Btn@ChangeLang");
    Bind(Btn_GiftCode, "Btn@GiftCode");
    Bind(Btn_Privacy, "Btn@Privacy");
    Bind(Btn_BindAccount, "Btn@BindAccount");
    Bind(Btn_DeleteAccount, "Btn@DeleteAccount");
    Bind(Gob_Bound, "Gob@Bound");
    Bind(Txt_PlayerName, "Txt@PlayerName");
    Bind(Txt_UID, "Txt@UID");
    Bind(Txt_Version, "Txt@Version");
    Bind(Slider_Sound, "Slider@Sound");
    Bind(Slider_Music, "Slider@Music");
    Bind(UIToggleSwap_Vibrate, "UIToggleSwap@Vibrate");
    Bind(UIToggleSwap_JumpText, "UIToggleSwap@JumpText");
    Bind(UIToggleSwap_Fx, "UIToggleSwap@Fx");
    Bind(ServerShowButton_Server, "ServerShowButton@Server");
}

void UIPanelSettings::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_ChangeHead, {this, &UIPanelSettings::OnClickChangeHead});
    UIUtils::BindBtn(mUIView->Btn_ChangeName, {this, &UIPanelSettings::OnClickChangeName});
    UIUtils::BindBtn(mUIView->Btn_ChangeLang, {this, &UIPanelSettings::OnClickChangeLang});
    UIUtils::BindBtn(mUIView->Btn_GiftCode, {this, &UIPanelSettings::OnClickGiftCode});
    UIUtils::BindBtn(mUIView->Btn_Privacy, {this, &UIPanelSettings::OnClickPrivacy});
    UIUtils::BindBtn(mUIView->Btn_BindAccount, {this, &UIPanelSettings::OnClickBindAccount});
    UIUtils::BindBtn(mUIView->Btn_DeleteAccount, {this, &UIPanelSettings::OnClickDeleteAccount});
}

void UIPanelSettings::OnOpen() {
    DismissablePopup::OnOpen();
    ListenToControls(true);
    mUIView->Txt_PlayerName->SetText(PlayerData::Instance().ShowName());
    mUIView->Txt_UID->SetText(Format("UID:{0}", PlayerData::Instance().UserID()));
    const SettingData& settings = SettingData::Instance();
    mUIView->Slider_Sound->SetValue(settings.SoundVolume());
    mUIView->Slider_Music->SetValue(settings.MusicVolume());
    mUIView->UIToggleSwap_JumpText->SetIsOn(settings.IsJumpTextOn());
    mUIView->UIToggleSwap_Fx->SetIsOn(settings.IsFxOn());
    mUIView->UIToggleSwap_Vibrate->SetIsOn(settings.IsVibrateOn());
    // Read afresh at each opening, since the account may have been bound since the last one.
    RefreshBindState();
    mUIView->Txt_Version->SetText("v" + BQGame::GetSettings<GameSettings>().AppVersion);
    ServerBtnSet();
    // The delete button sits on this panel, so each opening of the settings is logged as a visit
    // to the delete page.
    SDKManager::Instance().LogEvent(SDKEventName::Delete_Account_Page);
}

void UIPanelSettings::OnClose() {
    ListenToControls(false);
    DismissablePopup::OnClose();
}

// Connects the sliders and switches to their handlers, or with false only disconnects them. A new
// control with a live effect belongs in this list, so that both OnOpen and OnClose reach it.
void UIPanelSettings::ListenToControls(bool listen) {
    const auto connect = [this, listen](auto& event, auto handler) {
        // Emptied first in both cases, so that opening again never leaves a handler connected
        // twice. This drops every listener of the event, not just this panel's.
        event = {};
        if (listen) event += {this, handler};
    };
    connect(mUIView->Slider_Sound->ValueChanged, &UIPanelSettings::OnSoundChange);
    connect(mUIView->Slider_Music->ValueChanged, &UIPanelSettings::OnMusicChange);
    connect(mUIView->UIToggleSwap_Vibrate->OnSwitch, &UIPanelSettings::SwitchVibrate);
    connect(mUIView->UIToggleSwap_JumpText->OnSwitch, &UIPanelSettings::SwitchJumpText);
    connect(mUIView->UIToggleSwap_Fx->OnSwitch, &UIPanelSettings::SwitchFx);
}

void UIPanelSettings::RefreshBindState() {
    // The bind button and the bound mark exclude each other: a guest sees the button, and anyone
    // else the mark.
    const bool isGuest = PlayerData::Instance().IsGuest;
    mUIView->Btn_BindAccount->GetNode()->SetActive(isGuest);
    mUIView->Gob_Bound->SetActive(!isGuest);
}

void UIPanelSettings::ServerBtnSet() {
    // Runs at each opening, so the button starts hidden again if the server list is not there yet.
    mUIView->ServerShowButton_Server->Init();
}

void UIPanelSettings::OnSoundChange(float volume) {
    // SettingData keeps the value for the next opening, and the AudioManager makes it heard while
    // the slider still moves. Both are needed here and for the music.
    SettingData::Instance().SetSoundVolume(volume);
    AudioManager::Instance().SetSoundVolume(volume);
}

void UIPanelSettings::OnMusicChange(float volume) {
    SettingData::Instance().SetMusicVolume(volume);
    AudioManager::Instance().SetMusicVolume(volume);
}

void UIPanelSettings::SwitchVibrate(bool isOn) {
    SettingData::Instance().SetIsVibrateOn(isOn);
    // Vibration is switched through the AudioManager, like the volumes.
    AudioManager::Instance().SetVibrateOn(isOn);
}

void UIPanelSettings::SwitchJumpText(bool isOn) {
    // Stored only: nothing is told of the change here, so whatever uses the setting has to read it
    // from SettingData. The same holds for SwitchFx.
    SettingData::Instance().SetIsJumpTextOn(isOn);
}

void UIPanelSettings::SwitchFx(bool isOn) {
    SettingData::Instance().SetIsFxOn(isOn);
}

void UIPanelSettings::OnClickGiftCode() {
    BQUtils::OpenPanel<UIPanelGiftCode>();
}

void UIPanelSettings::OnClickChangeName() {
    BQUtils::OpenPanel<UIPanelChangeName>();
}

void UIPanelSettings::OnClickChangeHead() {
    BQUtils::OpenPanel<UIPanelChangeHead>();
}

void UIPanelSettings::OnClickChangeLang() {
    BQUtils::OpenPanel<UIPanelLangChoose>();
}

void UIPanelSettings::OnClickPrivacy() {
    SDKManager::Instance().OpenPrivacyPolicy();
}

void UIPanelSettings::OnClickBindAccount() {
    const auto onResult = [this](bool isBound) {
        // The display follows PlayerData's IsGuest and not isBound itself. A failed or cancelled
        // binding leaves the button in place for another try.
        if (isBound) RefreshBindState();
    };
    SDKManager::Instance().BindAccount({this, onResult});
}

void UIPanelSettings::OnClickDeleteAccount() {
    SDKManager::Instance().LogEvent(SDKEventName::Click_Delete_Account);
    // Nothing is deleted until the player confirms. Both callbacks use only the SDKManager
    // singleton and capture nothing, so they do not depend on this panel still being open.
    UIUtils::ShowConfirm(
        BQUtils::GetLangTxt("Account_Delete"), BQUtils::GetLangTxt("Account_DelTitle"),
        [] { SDKManager::Instance().DeleteAccount(); },
        [] { SDKManager::Instance().LogEvent(SDKEventName::Cancel_Delete_Account); });
}

}  // namespace threefold
