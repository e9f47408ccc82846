#pragma once

#include <string>

namespace threefold {

// The server does not know the player's language, so a text of its own may be a language key, with one argument
// behind it: "Mail_DailyPrize|3". This translates those, and leaves every other text as it is.
std::string TranslateServerText(const std::string& text);

}  // namespace threefold
