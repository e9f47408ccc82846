/*
 * Keeps integers, floats and strings as text in one database, with the kind's letter in front. A
 * read checks that letter before it takes the rest, and gives the fallback otherwise. The database
 * stays on the PlayerFiles list for as long as this object lives.
 */
#include "engine/storage/Preferences.h"

#include <fmt/core.h>

#include <charconv>

#include "engine/app/Application.h"
#include "engine/core/Singleton.h"
#include "engine/storage/PlayerFiles.h"

namespace threefold {
namespace {

// A stored value begins with a letter for its kind.
constexpr char INTEGER = 'i', FLOAT = 'f', TEXT = 's';

// A number that has no digits or is out of range leaves `value` as it was, so the fallback stands
// then too. With "i42" stored, INTEGER gives 42 and FLOAT gives the fallback.
template <class T>
T ReadNumber(const std::optional<std::string>& stored, char kind, T value) {
    if (stored && stored->starts_with(kind))
        std::from_chars(stored->data() + 1, stored->data() + stored->size(), value);
    return value;
}

}  // namespace

Preferences& Preferences::Instance() {
    return Singleton<Preferences>();
}

Preferences::Preferences() : mDatabase(Application::Current().DataFolder() / "preferences.db") {
    PlayerFiles::Add(mDatabase);
}

Preferences::~Preferences() {
    PlayerFiles::Remove(mDatabase);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return ReadNumber(mDatabase.Get(key), INTEGER, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return ReadNumber(mDatabase.Get(key), FLOAT, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto stored = mDatabase.Get(key);
    return stored && stored->starts_with(TEXT) ? stored->substr(1) : std::string(fallback);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return mDatabase.Set(key, fmt::format("{}{}", INTEGER, value));
}

bool Preferences::SetFloat(std::string_view key, float value) {
    return mDatabase.Set(key, fmt::format("{}{}", FLOAT, value));
}

// An empty text is stored as the letter alone, which keeps it apart from a missing key.
bool Preferences::SetString(std::string_view key, std::string_view value) {
    return mDatabase.Set(key, TEXT + std::string(value));
}

}  // namespace threefold
