#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/crypto/Crypto.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "standin/device/Device.h"
#include "standin/server/Listener.h"
#include "standin/server/StandInServer.h"
#include "support/FrameworkDriver.h"

namespace threefold {

inline KWSDKManager& Sdk() {
    return KWSDKManager::Instance();
}

inline standin::DeviceSettings& Phone() {
    return standin::DeviceSettings::Instance();
}

// The SDK on its stand-ins, without the game. A test sets the stage and then calls Start.
class SdkDriver : public FrameworkDriver {
    TemporaryFolder mServerFolder;

public:
    using Remote = std::map<std::string, std::string>;

    standin::StandInServer server;
    // What the analytics services have been told in this run.
    std::vector<standin::ServiceCall> calls;

    explicit SdkDriver(AppOptions options = {})
        : FrameworkDriver({}, std::move(options)),
          server({.DataFolder = mServerFolder.Path(), .Port = 0, .OwnThread = false}, App().ContentFolder()) {
        EXPECT_TRUE(mScripted.Listen(0));
        Connect();
    }
    ~SdkDriver() { Device().OnCall = nullptr; }

    standin::Device& Device() { return Singleton<standin::Device>(); }

    // Waits until the remote values are active and the first adverts are loaded.
    void Start(const Remote& remote = {}) {
        for (const auto& [key, text] : remote) Device().RemoteConfig.Published[key] = text;
        Sdk().InitializeSdk();
        Wait(0.3f);
    }

    void Restart() {
        FrameworkDriver::Restart();
        calls.clear();
        Connect();
    }

    // From now on the test answers in place of the back end; without a script the stand-in does so again.
    void Script(std::function<standin::HttpReply(const Json& request)> script) {
        mScript = std::move(script);
        SDKSettings::Instance().BaseUrl = mScript ? Format("http://127.0.0.1:{0}", mScripted.Port()) : server.Url();
    }

    static standin::HttpReply Enciphered(std::string_view text) {
        return {200, crypto::ToHex(crypto::XxteaEncrypt(text, SDKSettings::Instance().CipherKey))};
    }

    // Runs an operation and waits for its one answer.
    template <class Answer>
    Answer Await(const auto& operation) {
        const auto answers = std::make_shared<std::vector<Answer>>();
        operation([answers](const Answer& answer, const auto&...) { answers->push_back(answer); });
        EXPECT_TRUE(WaitUntil([&] { return !answers->empty(); }));
        Step(20);
        EXPECT_EQ(answers->size(), 1u);
        return answers->at(0);
    }

    LoginInfo Login(KWLoginType type = KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO) {
        return Await<LoginInfo>([&](auto done) { Sdk().Login(type, done); });
    }

    std::vector<SDKParams> Told(std::string_view name, std::string_view service = "user") const {
        std::vector<SDKParams> found;
        for (const auto& call : calls) {
            if (call.Service == service && call.Name == name) found.push_back(call.Params);
        }
        return found;
    }

private:
    // Serves in step with the frames, so that a busy machine cannot change when an answer comes.
    struct Servers : FrameService {
        Action poll;
        void Step() override { poll(); }
    };

    void Connect() {
        standin::InstallDevice(server.Url()).OnCall += [this](const auto& call) { calls.push_back(call); };
        Singleton<Servers>().poll = [this] {
            server.Poll();
            mScripted.Poll();
        };
    }

    standin::HttpReply AnswerByScript(const standin::HttpCall& call) const {
        const std::string cipher = crypto::FromHex(call.Headers.at("params")).value();
        return mScript(Json::parse(crypto::XxteaDecrypt(cipher, SDKSettings::Instance().CipherKey).value()));
    }

    std::function<standin::HttpReply(const Json&)> mScript;
    standin::Listener mScripted{{[this](const auto& call) { return AnswerByScript(call); }, {}, {}}};
};

}  // namespace threefold
