#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "engine/storage/SaveFile.h"
#include "framework/kernel/DefineStorage.h"
#include "support/GameDriver.h"
#include "support/OlderForms.h"

namespace threefold {

// Writes the saved entry of that storage as it is given.
template <class Storage>
inline void Resave(Storage& instance, const Json& saved) {
    Json entry = saved;
    if (const auto version = instance.DataVersion()) entry[storage_detail::VERSION_KEY] = version;
    ASSERT_TRUE(SaveFile::Instance().SaveJson(ClassName<Storage>(), entry, Database::Sync::AtOnce));
}

// Writes a run's entry as the version saved it, and holds the run to what that entry reads as, so that whatever saves
// it again before the restart writes nothing more.
template <class Run>
inline void SaveRunAsWrittenBy(const OlderVersion& version, Run& run) {
    const Json saved = RunAsSavedBy(version, ToJson(run));
    RunSync older;
    FromJson(saved, older);
    static_cast<RunSync&>(run) = older;
    ASSERT_NO_FATAL_FAILURE(Resave(run, saved));
}

// The device's runs, the result on show and the awakening trial.
inline void SaveAsWrittenBy(const OlderVersion& version) {
    ASSERT_NO_FATAL_FAILURE(SaveRunAsWrittenBy(version, BattleChapter::Instance()));
    ASSERT_NO_FATAL_FAILURE(SaveRunAsWrittenBy(version, BattleEndless::Instance()));
    PlayerData& player = PlayerData::Instance();
    if (const std::optional<ShownResult> shown = player.ResultOnShow()) {
        ShownResult older;
        FromJson(ShownAsSavedBy(version, ToJson(*shown)), older);
        player.SetResultOnShow(older);
    }
    ASSERT_NO_FATAL_FAILURE(
        Resave(BattleAwake::Instance(), AwakeningAsSavedBy(version, ToJson(BattleAwake::Instance()))));
    Json saved = ToJson(player);
    if (saved["mResultOnShow"].is_object()) saved["mResultOnShow"] = ShownAsSavedBy(version, saved["mResultOnShow"]);
    ASSERT_NO_FATAL_FAILURE(Resave(player, saved));
}

// Updates the game and the server from that version in the middle of play: both start again on what it kept.
inline void UpdateFrom(const OlderVersion& version, GameDriver& game) {
    const std::string account = game.AccountName();
    ASSERT_NO_FATAL_FAILURE(SaveAsWrittenBy(version));
    game.Restart(
        [&](const std::filesystem::path& folder) { StoreAsWrittenBy(version, folder / "server.db", account); });
}

}  // namespace threefold
