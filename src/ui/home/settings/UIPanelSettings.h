/*
 * Declares a settings popup and the view that holds its controls. The view keeps references to
 * buttons, texts, sliders and toggles, while the panel declares private handlers for volume
 * changes, switches and clicks beside its open and close hooks. The template arguments tie the two
 * together, with UIDataBase as the panel's data type and UIViewSettings as its view.
 */
#pragma once

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

// Forward declarations are enough while the view only holds Ref handles; code that calls into
// these types needs their full headers.
class ServerShowButton;
class Slider;
class Text;
class UIToggleSwap;

class UIViewSettings : public DismissableView {
public:
    Ref<Button> Btn_ChangeHead, Btn_ChangeName, Btn_ChangeLang, Btn_GiftCode, Btn_Privacy;
    Ref<Button> Btn_BindAccount, Btn_DeleteAccount;
    Ref<Node> Gob_Bound;
    Ref<Text> Txt_PlayerName, Txt_UID, Txt_Version;
    Ref<Slider> Slider_Sound, Slider_Music;
    Ref<UIToggleSwap> UIToggleSwap_Vibrate, UIToggleSwap_JumpText, UIToggleSwap_Fx;
    Ref<ServerShowButton> ServerShowButton_Server;

    void RegistView() override;
};

// The player's profile, account and preferences.
class UIPanelSettings : public DismissablePopup<UIDataBase, UIViewSettings> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void ListenToControls(bool listen);
    void RefreshBindState();
    void ServerBtnSet();

    void OnSoundChange(float volume);
    void OnMusicChange(float volume);
    void SwitchVibrate(bool isOn);
    void SwitchJumpText(bool isOn);
    void SwitchFx(bool isOn);
    void OnClickGiftCode();
    void OnClickChangeName();
    void OnClickChangeHead();
    void OnClickChangeLang();
    void OnClickPrivacy();
    void OnClickBindAccount();
    void OnClickDeleteAccount();
};

}  // namespace threefold
