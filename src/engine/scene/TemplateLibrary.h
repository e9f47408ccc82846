#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Blueprint.h"

namespace threefold {

// The templates' XML files and the theme. It expands a template into a blueprint, logging each fault with its place.
class TemplateLibrary {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct Source;

    TemplateLibrary();
    ~TemplateLibrary();

    bool Has(std::string_view name) const { return mSources.contains(name); }
    std::vector<std::string> Names() const;
    void Define(std::string name, std::string xml);
    // None for an unknown or malformed file.
    std::optional<Blueprint> Expand(std::string_view name);

private:
    class Expander;

    void ReadTheme();
    const Source* Parsed(std::string_view name);

    std::map<std::string, std::unique_ptr<Source>, std::less<>> mSources;
    Values mTheme;
};

}  // namespace threefold
