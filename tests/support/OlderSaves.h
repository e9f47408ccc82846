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

// The saved entries of the storages, each by its key.
using SavedEntries = std::vector<std::pair<std::string, Json>>;

template <class Storage>
inline void AddEntry(SavedEntries& entries, Storage& instance, Json entry) {
    if (const auto version = instance.DataVersion()) entry[storage_detail::VERSION_KEY] = version;
    entries.emplace_back(ClassName<Storage>(), std::move(entry));
}

// The device's runs, the result on show and the awakening trial, as the version saved them.
inline SavedEntries SavedBy(const OlderVersion& version) {
    SavedEntries entries;
    AddEntry(entries, BattleChapter::Instance(), RunAsSavedBy(version, ToJson(BattleChapter::Instance())));
    AddEntry(entries, BattleEndless::Instance(), RunAsSavedBy(version, ToJson(BattleEndless::Instance()), true));
    AddEntry(entries, BattleAwake::Instance(), AwakeningAsSavedBy(version, ToJson(BattleAwake::Instance())));
    Json player = ToJson(PlayerData::Instance());
    KeepFields(player, version.PlayerFields);
    if (player["mResultOnShow"].is_object()) player["mResultOnShow"] = ShownAsSavedBy(version, player["mResultOnShow"]);
    AddEntry(entries, PlayerData::Instance(), player);
    return entries;
}

// Updates the game and the server from that version in the middle of play: both start again on what it kept. The save
// is written once the game has stopped, so that nothing that it saves as it quits adds a later version's fields.
inline void UpdateFrom(const OlderVersion& version, GameDriver& game) {
    const std::string account = game.AccountName();
    const SavedEntries entries = SavedBy(version);
    const std::filesystem::path save = game.App().DataFolder() / "save.db";
    game.Restart([&](const std::filesystem::path& folder) {
        Database database(save);
        for (const auto& [key, entry] : entries) ASSERT_TRUE(database.Set(key, DumpJson(entry)));
        StoreAsWrittenBy(version, folder / "server.db", account);
    });
}

}  // namespace threefold
