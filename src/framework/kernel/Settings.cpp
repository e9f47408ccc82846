/*
 * Fills settings objects from a JSON file and then from command-line overrides, and can check the
 * same input beforehand. Fill logs a faulty file and carries on with the overrides, while
 * FindFault returns the first problem as text. Both end in ReadFields, where a null object means
 * that the values are only checked. The table of enrolled classes is what both search.
 */
#include "framework/kernel/Settings.h"

#include <map>
#include <typeindex>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "framework/kernel/ClassName.h"

namespace threefold {
namespace {

using Class = SettingsStore::Class;

// The map is made on the first call, so static initialisers in other .cpp files can register in
// any order.
std::map<std::type_index, Class>& Classes() {
    static std::map<std::type_index, Class> classes;
    return classes;
}

// One "Class.Field=value" of the command line.
struct Override {
    std::string ClassName, Field, Value;

    static std::optional<Override> Parse(const std::string& text) {
        const auto equals = text.find('='), dot = text.find('.');
        // A missing dot is npos, which is greater than any index, so it is refused here too. So is
        // a dot found only in the value, as in "A=1.5".
        if (equals == std::string::npos || dot > equals) return std::nullopt;
        return Override{text.substr(0, dot), text.substr(dot + 1, equals - dot - 1), text.substr(equals + 1)};
    }
};

std::string FileOf(const Class& settings) {
    return "settings/" + settings.Name + ".json";
}

// These two throw JsonError.
void ReadFields(const Class& settings, const Json& fields, void* object) {
    if (!fields.is_object()) throw JsonError("not a JSON object");
    settings.Read(fields, object);
    // Names are checked after the reading, so when an unknown field throws, the known ones are
    // already in the object.
    const Json defaults = settings.Defaults();
    for (const auto& field : fields.items())
        if (!defaults.contains(field.key())) throw JsonError(settings.Name + " has no field " + field.key());
}

void ReadOverride(const Class& settings, const Override& change, void* object) {
    // Texts and enumerators need no quotes on the command line.
    const bool isText = settings.Defaults().value(change.Field, Json()).is_string();
    // A text field takes the value as it stands, so 12 stays the text "12". For other fields the
    // value is parsed, and is passed on as a string only if that fails.
    const auto parsed = isText ? std::nullopt : ParseJsonValue(change.Value);
    Json fields = Json::object();
    fields[change.Field] = parsed.value_or(Json(change.Value));
    ReadFields(settings, fields, object);
}

std::optional<std::string> ReadSettingsFile(const Class& settings, void* object) {
    const auto text = Resources::Read(FileOf(settings));
    try {
        // Having no text is not a fault: the object keeps its defaults. Text that does not parse
        // becomes a null value, which ReadFields refuses because it is not an object.
        if (text) ReadFields(settings, ParseJsonValue(*text).value_or(Json()), object);
        return std::nullopt;
    } catch (const JsonError& error) {
        return Format("{0}: {1}", FileOf(settings), error.what());
    }
}

std::optional<std::string> CheckOverride(const std::string& text) {
    const auto change = Override::Parse(text);
    if (!change) return "expected Class.Field=value";
    for (const auto& [type, settings] : Classes()) {
        if (settings.Name != change->ClassName) continue;
        try {
            ReadOverride(settings, *change, nullptr);
            return std::nullopt;
        } catch (const JsonError& error) {
            return error.what();
        }
    }
    return "there is no settings class " + change->ClassName;
}

}  // namespace

bool SettingsStore::Register(const std::type_info& type, Class description) {
    // A second registration of the same type leaves the first in place and gives false.
    return Classes().emplace(type, std::move(description)).second;
}

void SettingsStore::Fill(const std::type_info& type, void* object) {
    const auto found = Classes().find(type);
    if (found == Classes().end()) return Log::Error("Settings class {0} lacks REGISTER_SETTINGS", ClassName(type));
    const Class& settings = found->second;
    if (const auto fault = ReadSettingsFile(settings, object)) Log::Error(*fault);
    // Overrides are applied after the file and in list order, so the last one for a field wins.
    for (const std::string& text : Application::Current().Options().Overrides) {
        const auto change = Override::Parse(text);
        if (change && change->ClassName == settings.Name) Guarded([&] { ReadOverride(settings, *change, object); });
    }
}

std::optional<std::string> SettingsStore::FindFault() {
    for (const std::string& text : Application::Current().Options().Overrides)
        if (const auto fault = CheckOverride(text)) return Format("--set {0}: {1}", text, *fault);
    for (const auto& [type, settings] : Classes())
        if (auto fault = ReadSettingsFile(settings, nullptr)) return fault;
    return std::nullopt;
}

}  // namespace threefold
