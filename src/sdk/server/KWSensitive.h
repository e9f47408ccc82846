#pragma once

#include <boost/describe/enum.hpp>
#include <string>

#include "sdk/core/KWSingleton.h"

namespace threefold {

enum class SensitiveType { NickName = 1, Chat, Global };
BOOST_DESCRIBE_ENUM(SensitiveType, NickName, Chat, Global)

enum class SensitiveAppType { app, wx_app };

// The back end's check for words that may not be shown to other players.
class KWSensitive : public KWSingleton<KWSensitive> {
public:
    // Answers (clean, the text to use). A text that cannot be checked passes; an empty one gets no answer.
    void CheckSensitiveWords(const std::string& text, SensitiveType type,
                             Delegate<void(bool, const std::string&)> callback, SensitiveAppType appType);
};

}  // namespace threefold
