#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

// The object templates of content/templates and content/scenes; docs/templates.md describes their format.
// Only a name's last part counts, so "UI/UIPanels/UIPanelMain" and "UIPanelMain" are the same template.
class Templates {
public:
    static bool Exists(std::string_view name);
    // The template's prototype, to be copied with Instantiate: a tree outside every scene whose components never wake.
    // Empty, without a word, for an unknown name. A fault inside a template is logged with its file and line.
    static Ref<Node> Find(std::string_view name);
    // A copy of the prototype. An unknown name is logged.
    static Ref<Node> Instantiate(std::string_view name, Node* parent = nullptr);
    static std::vector<std::string> Names();
    // Adds or replaces a template for this run.
    static void Define(std::string name, std::string xml);
};

}  // namespace threefold
