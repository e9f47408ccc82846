/*
 * Reads the content folder's JSON files and tables into one ServerContent, and throws at the first
 * that is missing or malformed. Load fills the rules, then the settings, then the tables, and last
 * lays the figures that an older Server.json may still hold over the global table. That last step
 * needs the tables to be loaded already. LevelCount answers from the loaded level table.
 */
#include "standin/server/ServerContent.h"

#include "data/tables/ChapterLevels.h"
#include "data/tables/EndlessChallengeRules.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"

namespace threefold::standin {
namespace {

// What a Server.json from before the global table held the endless challenge's figures kept of them.
struct OlderEndlessRules {
    std::optional<int> ChaptersToUnlock, TicketAdsPerDay, DiamondsPerLevel, StonesPerLevel;
};
BOOST_DESCRIBE_STRUCT(OlderEndlessRules, (), (ChaptersToUnlock, TicketAdsPerDay, DiamondsPerLevel, StonesPerLevel))

struct OlderServerRules {
    OlderEndlessRules Endless;
};
BOOST_DESCRIBE_STRUCT(OlderServerRules, (), (Endless))

template <class Record>
void ReadInto(Record& record, const std::filesystem::path& file) {
    // Both ways to fail, no text and text that does not parse or fit, end as a runtime_error that
    // begins with the file's path.
    const auto text = ReadFile(file);
    if (!text) throw std::runtime_error(file.string() + " is missing");
    try {
        FromJson(Json::parse(*text), record);
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace

ServerContent ServerContent::Load(const std::filesystem::path& contentFolder) {
    ServerContent content;
    ReadInto(content.Rules, contentFolder / "standin/Server.json");
    // The four files fill the same record, so a field that two of them set ends with the value of
    // the later one.
    for (const char* file : {"GameSettings.json", "GuideSettings.json", "SDKSettings.json", "DeviceSettings.json"}) {
        ReadInto(content.Settings, contentFolder / "settings" / file);
    }
    for (TableAsset* table : std::initializer_list<TableAsset*>{
             &content.Affixes, &content.Chapters, &content.EndlessRewards, &content.Equipment, &content.Globals,
             &content.Heroes, &content.Levels, &content.Mall, &content.Rewards, &content.SignDays, &content.Tasks,
             &content.Chests, &content.Treasures}) {
        if (!table->Load(contentFolder / "tables")) {
            throw std::runtime_error("The table " + std::string(table->Name()) + " cannot be read");
        }
    }
    OlderServerRules older;
    ReadInto(older, contentFolder / "standin/Server.json");
    using enum EndlessChallengeRules::Row;
    for (const auto& [row, figure] : {std::pair{CHAPTERS_TO_OPEN, older.Endless.ChaptersToUnlock},
                                      {TICKET_VIDEOS_PER_DAY, older.Endless.TicketAdsPerDay},
                                      {DIAMONDS_PER_LEVEL, older.Endless.DiamondsPerLevel},
                                      {STONES_PER_LEVEL, older.Endless.StonesPerLevel}}) {
        // The test is for presence, not value: a figure of 0 in the older file is handed on too,
        // while an absent one leaves the table as it was loaded.
        if (figure) EndlessChallengeRules::ReadOlderFigure(content.Globals, row, *figure);
    }
    return content;
}

int ServerContent::LevelCount(int chapterId) const {
    return static_cast<int>(LevelIDsOfChapter(Levels, chapterId).size());
}

}  // namespace threefold::standin
