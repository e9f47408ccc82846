#include "standin/server/ServerContent.h"

#include "data/tables/ChapterLevels.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"

namespace threefold::standin {
namespace {

template <class Record>
void ReadInto(Record& record, const std::filesystem::path& file) {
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
    return content;
}

int ServerContent::LevelCount(int chapterId) const {
    return static_cast<int>(LevelIDsOfChapter(Levels, chapterId).size());
}

}  // namespace threefold::standin
