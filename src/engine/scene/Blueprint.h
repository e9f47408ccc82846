#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace threefold {

struct ComponentClass;

// A template with every nested template, parameter, override and repetition worked in.
struct Blueprint {
    struct Attribute {
        std::string Name, Value;
        // File and line, for messages.
        std::string Place;
    };

    std::string Name;
    std::vector<const ComponentClass*> Components;
    // Of two with the same name the later one holds.
    std::vector<Attribute> Attributes;
    std::vector<Blueprint> Children;
};

}  // namespace threefold
