#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/canvas/Text.h"
#include "framework/helpers/BQUtils.h"
#include "net/protocol/ProtocolUtils.h"
#include "support/ScriptedServer.h"

namespace threefold {

// The game's modules in front of a server that the test plays.
class OnlineTest : public testing::Test, public Object {
protected:
    explicit OnlineTest(std::vector<std::string> settings = {}) : mGame(std::move(settings)) {}

    // Whether the panel is open and shows the key's text, followed by the suffix.
    bool Shows(std::string_view panel, std::string_view key, std::string_view suffix = {}) const {
        const Ref<Node> node = mGame.Find(panel);
        const std::string expected = BQUtils::GetLangTxt(key).append(suffix);
        return node && std::ranges::any_of(node->GetComponentsInChildren<Text>(),
                                           [&](const auto& text) { return text->GetText() == expected; });
    }
    bool ShowsTip(std::string_view key, std::string_view suffix = {}) const {
        return Shows("UIPanelTips", key, suffix);
    }
    bool ShowsDialog(std::string_view key) const { return Shows("UIPanelConfirm", key); }
    bool IsWaiting() const { return mGame.Find("UIPanelWaiting") != nullptr; }

    // A callback that leaves its name, and its numbers, in mCalls.
    auto Record(std::string name) {
        return [this, name](auto... numbers) { mCalls.push_back((name + ... + (" " + std::to_string(numbers)))); };
    }

    FrameworkDriver mGame;
    ScriptedServer& mServer = ScriptedServer::Install(mGame);
    std::vector<std::string> mCalls;
};

}  // namespace threefold
