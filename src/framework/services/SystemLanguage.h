#pragma once

#include <boost/describe/enum.hpp>

namespace threefold {

// The platform's language numbers, as far as the game tells them apart. They go into the saved settings.
enum class SystemLanguage { Chinese = 6, English = 10, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42 };
BOOST_DESCRIBE_ENUM(SystemLanguage, Chinese, English, ChineseSimplified, ChineseTraditional, Unknown)

// The device's own language, whatever the player chose in the game.
SystemLanguage DeviceLanguage();

}  // namespace threefold
