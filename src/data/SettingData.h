#pragma once

#include <string>

#include "framework/kernel/StorageBase.h"
#include "framework/services/SystemLanguage.h"

namespace threefold {

// The player's settings on this device. Nothing of it comes from the server.
class SettingData : public StorageBase<SettingData> {
public:
    float MusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float value) { Store(mMusicVolume, value); }
    float SoundVolume() const { return mSoundVolume; }
    void SetSoundVolume(float value) { Store(mSoundVolume, value); }
    bool IsMusicOn() const { return mIsMusicOn; }
    void SetIsMusicOn(bool value) { Store(mIsMusicOn, value); }
    bool IsSoundOn() const { return mIsSoundOn; }
    void SetIsSoundOn(bool value) { Store(mIsSoundOn, value); }
    bool IsVibrateOn() const { return mIsVibrateOn; }
    void SetIsVibrateOn(bool value) { Store(mIsVibrateOn, value); }
    bool IsJumpTextOn() const { return mIsJumpTextOn; }
    void SetIsJumpTextOn(bool value) { Store(mIsJumpTextOn, value); }
    bool IsFxOn() const { return mIsFxOn; }
    void SetIsFxOn(bool value) { Store(mIsFxOn, value); }

    // The chosen language counts only once the player has chosen one.
    bool HasSetLang() const { return mHasSetLang; }
    void SetHasSetLang(bool value) { Store(mHasSetLang, value); }
    SystemLanguage CurLangType() const { return mCurLangType; }
    void SetCurLangType(SystemLanguage value) { Store(mCurLangType, value); }

    const std::string& StoredGameVersion() const { return mStoredGameVersion; }
    void SetStoredGameVersion(const std::string& value) { Store(mStoredGameVersion, value); }

    // A server chosen in the server list, kept until the next start has connected to it.
    const std::string& SelectGameServerUrl() const { return mSelectGameServerUrl; }
    void SetSelectGameServerUrl(const std::string& value) { Store(mSelectGameServerUrl, value); }
    int ServerPort() const { return mServerPort; }
    void SetServerPort(int value) { Store(mServerPort, value); }

    // The account of the previous login, by which a change of account is noticed.
    const std::string& LastAccount() const { return mLastAccount; }
    void SetLastAccount(const std::string& value) { Store(mLastAccount, value); }

    // Debug builds log in with it, when set, instead of the SDK's account.
    const std::string& TestAccount() const { return mTestAccount; }
    void SetTestAccount(const std::string& value) { Store(mTestAccount, value); }

private:
    float mMusicVolume = 0.5f;
    float mSoundVolume = 0.5f;
    bool mIsMusicOn = true;
    bool mIsSoundOn = true;
    bool mIsVibrateOn = true;
    bool mIsJumpTextOn = true;
    bool mIsFxOn = true;
    bool mHasSetLang = false;
    SystemLanguage mCurLangType{};
    std::string mStoredGameVersion;
    std::string mSelectGameServerUrl;
    int mServerPort = 0;
    std::string mLastAccount;
    std::string mTestAccount;

    BOOST_DESCRIBE_CLASS(SettingData, (), (), (),
                         (mMusicVolume, mSoundVolume, mIsMusicOn, mIsSoundOn, mIsVibrateOn, mIsJumpTextOn, mIsFxOn,
                          mHasSetLang, mCurLangType, mStoredGameVersion, mSelectGameServerUrl, mServerPort,
                          mLastAccount, mTestAccount))
};

}  // namespace threefold
