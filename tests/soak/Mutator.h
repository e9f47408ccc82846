#pragma once

#include <string>

#include "engine/core/JsonFwd.h"
#include "net/wire/CmdData.h"
#include "soak/Soak.h"

namespace threefold {

// Damages good inputs a little, so that they get past the first check and reach the code behind it.
class Mutator : public Dice {
public:
    using Dice::Dice;

    std::string Bytes(std::string bytes);
    // JSON mostly stays JSON, with one value changed or gone.
    std::string Text(const std::string& text);
    // Changes one field, at any depth.
    void Message(ProtoMessage& message);

private:
    void Value(Json& value);
    std::int64_t Number(std::int64_t old);
};

}  // namespace threefold
