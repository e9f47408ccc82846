/*
 * Turns XML templates and scenes into Blueprint trees. The constructor indexes the files by name;
 * each is parsed at its first use and expanded anew for each Expand. One Expander handles one file
 * with its parameter values, and a tag that names another template starts a nested Expander, whose
 * result then receives the attributes and children written at the place of use. Faults are logged
 * with file and line, and expansion goes on with what is left.
 */
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

// One XML text and its parsed document. IsSound remembers the outcome of parsing, failure
// included, so a broken file is read and reported once.
struct TemplateLibrary::Source {
    std::string Name, File;
    std::optional<std::string> Text;
    std::vector<std::ptrdiff_t> LineEnds;
    pugi::xml_document Document;
    std::optional<bool> IsSound;

    std::string PlaceOf(std::ptrdiff_t offset) const {
        return File + ":" + std::to_string(std::ranges::lower_bound(LineEnds, offset) - LineEnds.begin() + 1);
    }

    bool Parse() {
        if (IsSound) return *IsSound;
        // A file that cannot be read counts as empty text, which then fails to parse. The line
        // ends must be gathered before the parse result is handled, since the error message needs
        // them.
        if (!Text) Text = Resources::Read(File).value_or("");
        for (auto at = Text->find('\n'); at != Text->npos; at = Text->find('\n', at + 1)) LineEnds.push_back(at);
        const auto result = Document.load_buffer(Text->data(), Text->size());
        if (!result) Log::Error("{0}: {1}", PlaceOf(result.offset), result.description());
        return *(IsSound = static_cast<bool>(result));
    }
};

namespace {

constexpr std::string_view THEME_FILE = "settings/Theme.xml";
constexpr std::size_t MOST_REPEATS = 1000;

// Follows the path one name at a time. For "A/B" it enters a child A with "B" left, then a child B
// with nothing left, which is the match. Where siblings share a name, a dead end in one leads on
// to the next.
Blueprint* FindExactly(Blueprint& from, std::string_view path) {
    if (path.empty() || path == ".") return &from;
    const auto name = path.substr(0, path.find('/'));
    for (auto& child : from.Children) {
        if (child.Name != name) continue;
        if (auto* found = FindExactly(child, path.substr(std::min(name.size() + 1, path.size())))) return found;
    }
    return nullptr;
}

// Searches breadth first and starts at `from` itself, so an empty path gives `from`. The pointer
// returned holds only until the list of children that contains the node changes.
Blueprint* FindBelow(Blueprint& from, std::string_view path) {
    std::vector<Blueprint*> queue{&from};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        if (auto* found = FindExactly(*queue[next], path)) return found;
        for (auto& child : queue[next]->Children) queue.push_back(&child);
    }
    return nullptr;
}

// Replaces each $name by what `lookUp` gives for it.
template <class LookUp>
std::string Substitute(std::string_view text, LookUp lookUp) {
    // The values looked up go straight to the result and are not searched for further names. With
    // w as 10, "${w}px" gives "10px"; the braces keep "px" out of the name. "$$5" gives "$5", and
    // a "$" before anything that cannot be a name stays as it is.
    std::string result;
    for (auto at = text.find('$'); at != text.npos; at = text.find('$')) {
        result += text.substr(0, at);
        text.remove_prefix(at + 1);
        const bool isBraced = text.starts_with('{');
        if (isBraced) text.remove_prefix(1);
        const auto length =
            std::ranges::find_if_not(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; }) - text.begin();
        result += length > 0 ? lookUp(text.substr(0, length)) : "$";
        text.remove_prefix(length);
        if (isBraced ? text.starts_with('}') : length == 0 && text.starts_with('$')) text.remove_prefix(1);
    }
    return result.append(text);
}

}  // namespace

// Expands the elements of one file under one set of parameter values.
class TemplateLibrary::Expander {
public:
    // Slot is the path within Tree of the node that takes the children written where the template
    // is used. Empty means the root.
    struct Expansion {
        Blueprint Tree;
        std::string Slot;
    };

    Expander(TemplateLibrary& library, const Source& source, const Expander* outer = nullptr)
        : mLibrary(library), mSource(source), mOuter(outer) {}

    // Takes the parameters out of `arguments` and leaves the rest.
    Expansion ExpandFile(std::vector<Blueprint::Attribute>& arguments) {
        pugi::xml_node root = mSource.Document.document_element();
        std::optional<std::string> slot;
        if (std::string_view(root.name()) == "Template") {
            for (const auto parameter : root.attributes()) {
                const std::string name = parameter.name();
                const auto given = std::ranges::find(arguments, name, &Blueprint::Attribute::Name);
                if (name == "slot") continue;
                // A given value was already substituted by the caller, under the caller's
                // parameters. A default is substituted here and can use the parameters declared
                // before it. Whatever is not taken as a parameter stays in `arguments` and is
                // applied to the root by the caller.
                mValues[name] = given == arguments.end() ? Text(parameter.value(), root) : given->Value;
                if (given != arguments.end()) arguments.erase(given);
            }
            // Read after the loop, so that the slot's path can use all the parameters, wherever
            // they are declared.
            if (const auto attribute = root.attribute("slot")) slot = Text(attribute.value(), root);
            // The first child whose conditions hold becomes the root, so parameters can choose
            // between several.
            root = root.find_child([this](pugi::xml_node child) { return IsWanted(child); });
        }
        Expansion expansion = ExpandElement(root);
        // Without a slot of its own, a template whose root is another template passes on that
        // one's slot.
        if (slot) expansion.Slot = *slot;
        if (!root.attribute("name") && !mValues.contains("name")) expansion.Tree.Name = mSource.Name;
        return expansion;
    }

private:
    bool IsInside(std::string_view name) const { return name == mSource.Name || (mOuter && mOuter->IsInside(name)); }

    Expansion ExpandElement(pugi::xml_node element) {
        const std::string tag = element.name();
        auto attributes = AttributesOf(element);
        Expansion expansion;
        // Inside its own file a template's name means the component of that name, so a template
        // can wrap the component it is named after. Loops through other templates are caught by
        // IsInside, which follows the chain of outer Expanders.
        if (tag != mSource.Name && mLibrary.Has(tag)) {
            if (IsInside(tag))
                Complain(element, Format("template {0} contains itself", tag));
            else if (const Source* nested = mLibrary.Parsed(tag))
                expansion = Expander(mLibrary, *nested, this).ExpandFile(attributes);
        } else {
            expansion.Tree.Name = tag;
            if (tag != "Node") AddComponent(expansion.Tree, tag, element);
        }
        // Taken from the element itself, because ExpandFile has removed `name` from the attributes
        // if the template declares it as a parameter.
        if (const auto name = element.attribute("name")) expansion.Tree.Name = Text(name.value(), element);
        Apply(expansion.Tree, std::move(attributes), element);
        AddChildren(expansion.Tree, expansion.Slot, element);
        return expansion;
    }

    void AddChildren(Blueprint& tree, const std::string& slot, pugi::xml_node parent) {
        for (const auto element : parent.children()) {
            if (!IsWanted(element)) continue;
            const std::string_view tag = element.name();
            if (tag == "Repeat") {
                Repeat(tree, slot, element);
            } else if (tag == "Override") {
                // Elements are handled in order, so an override reaches the template's own nodes
                // and the children added before it, not those that follow.
                Override(tree, element);
            } else if (Blueprint* holder = FindBelow(tree, slot)) {
                holder->Children.push_back(ExpandElement(element).Tree);
            } else {
                Complain(element, Format("there is no slot \"{0}\"", slot));
            }
        }
    }

    void Repeat(Blueprint& tree, const std::string& slot, pugi::xml_node element) {
        const std::string each = Text(element.attribute("each").value(), element);
        const auto items = each.empty() ? std::vector<std::string_view>() : Split(each, ';');
        const std::string given = Text(element.attribute("count").value(), element);
        // Without a count there is one round for each item. Text that is no number becomes 1001,
        // which the limit below rejects.
        const auto count = given.empty() ? items.size() : ParseNumber<std::size_t>(given).value_or(MOST_REPEATS + 1);
        if (count > MOST_REPEATS)
            return Complain(element, Format("\"{0}\" is not a count from 0 to {1}", given, MOST_REPEATS));
        // Kept so that a nested Repeat gives the outer one its i, n and item back. For each="a; b"
        // the rounds have i 0 and 1, n 1 and 2, and item "a" and "b".
        const Values outer = mValues;
        for (std::size_t i = 0; i < count; ++i) {
            mValues["i"] = std::to_string(i);
            mValues["n"] = std::to_string(i + 1);
            if (i < items.size()) mValues["item"] = Trim(items[i]);
            AddChildren(tree, slot, element);
        }
        mValues = outer;
    }

    void Override(Blueprint& tree, pugi::xml_node element) {
        const std::string path = Text(element.attribute("path").value(), element);
        Blueprint* target = FindBelow(tree, path);
        if (!target) return Complain(element, Format("there is no node \"{0}\" to override", path));
        auto attributes = AttributesOf(element);
        // The path only picks the target and must not end up among its attributes. The empty slot
        // below puts the children directly under the target.
        std::erase_if(attributes, [](const auto& attribute) { return attribute.Name == "path"; });
        Apply(*target, std::move(attributes), element);
        AddChildren(*target, "", element);
    }

    void Apply(Blueprint& tree, std::vector<Blueprint::Attribute> attributes, pugi::xml_node element) {
        for (auto& attribute : attributes) {
            if (attribute.Name == "name") {
                tree.Name = attribute.Value;
            } else if (attribute.Name == "with") {
                for (const auto name : Words(attribute.Value)) AddComponent(tree, name, element);
            } else {
                const auto dot = attribute.Name.find('.');
                // An attribute such as "X.size" brings component X along if the node lacks it. If
                // X is not registered, the attribute is dropped.
                if (dot != std::string::npos && !AddComponent(tree, attribute.Name.substr(0, dot), element)) continue;
                tree.Attributes.push_back(std::move(attribute));
            }
        }
    }

    bool AddComponent(Blueprint& tree, std::string_view name, pugi::xml_node element) {
        // A component is listed once however often it is asked for, and one already present still
        // counts as success.
        const auto* componentClass = ComponentClass::Find(name);
        if (!componentClass)
            Complain(element, Format("\"{0}\" is neither a template nor a registered component", name));
        else if (std::ranges::count(tree.Components, componentClass) == 0)
            tree.Components.push_back(componentClass);
        return componentClass != nullptr;
    }

    bool IsWanted(pugi::xml_node element) {
        const auto holds = [&](const char* condition) {
            const std::string value = Text(element.attribute(condition).value(), element);
            return !value.empty() && value != "false" && value != "0";
        };
        // Text and comment nodes are left out. A missing `if` needs its own check, as it would
        // read as empty and so as false; a missing `unless` reads as false, which is what is
        // wanted.
        return element.type() == pugi::node_element && (!element.attribute("if") || holds("if")) && !holds("unless");
    }

    std::vector<Blueprint::Attribute> AttributesOf(pugi::xml_node element) {
        std::vector<Blueprint::Attribute> attributes;
        const std::string place = mSource.PlaceOf(element.offset_debug());
        for (const auto attribute : element.attributes()) {
            const std::string name = attribute.name();
            if (name != "if" && name != "unless") attributes.push_back({name, Text(attribute.value(), element), place});
        }
        return attributes;
    }

    std::string Text(std::string_view text, pugi::xml_node element) {
        return Substitute(text, [&](std::string_view name) {
            // The order matters: a parameter hides a theme value of the same name.
            for (const Values* values : {&mValues, &mLibrary.mTheme})
                if (const auto found = values->find(name); found != values->end()) return found->second;
            Complain(element, Format("${0} is neither a parameter nor a theme value", name));
            return std::string();
        });
    }

    void Complain(pugi::xml_node element, const std::string& fault) const {
        Log::Error("{0}: {1}", mSource.PlaceOf(element.offset_debug()), fault);
    }

    TemplateLibrary& mLibrary;
    const Source& mSource;
    const Expander* mOuter;
    Values mValues;
};

TemplateLibrary::TemplateLibrary() {
    for (const auto* folder : {"templates", "scenes"}) {
        for (const auto& file : Resources::List(folder, ".xml")) {
            const std::string name = std::filesystem::path(file).stem();
            auto& source = mSources[name];
            if (source) Log::Error("{0} and {1} have the same name", source->File, file);
            // The file listed last wins, so a scene replaces a template of the same name.
            source.reset(new Source{name, file});
        }
    }
    ReadTheme();
}

// Defined here because destroying the sources needs the complete Source type.
TemplateLibrary::~TemplateLibrary() = default;

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : mSources) names.push_back(entry.first);
    return names;
}

void TemplateLibrary::Define(std::string name, std::string xml) {
    // Replaces any source of that name. As the text is already there, Parse reads no file, and the
    // name stands in for the file in messages.
    mSources[name].reset(new Source{name, name, std::move(xml)});
}

std::optional<Blueprint> TemplateLibrary::Expand(std::string_view name) {
    const Source* source = Parsed(name);
    if (!source) return std::nullopt;
    std::vector<Blueprint::Attribute> noArguments;
    return Expander(*this, *source).ExpandFile(noArguments).Tree;
}

void TemplateLibrary::ReadTheme() {
    Source theme{"Theme", std::string(THEME_FILE)};
    if (!Resources::Exists(THEME_FILE) || !theme.Parse()) return;
    for (const auto entry : theme.Document.document_element().children("Value")) {
        // Entries are resolved in file order, so each can build on those above it.
        mTheme[entry.attribute("name").value()] =
            Substitute(entry.attribute("is").value(), [&](std::string_view earlier) {
                const auto found = mTheme.find(earlier);
                if (found != mTheme.end()) return found->second;
                Log::Error("{0}: ${1} is not defined above", theme.PlaceOf(entry.offset_debug()), earlier);
                return std::string();
            });
    }
}

const TemplateLibrary::Source* TemplateLibrary::Parsed(std::string_view name) {
    const auto found = mSources.find(name);
    return found != mSources.end() && found->second->Parse() ? found->second.get() : nullptr;
}

}  // namespace threefold
