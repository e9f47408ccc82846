/*
 * Keeps the registry of component classes, by name and by type, and finds methods by name in the
 * node tree. REGISTER_COMPONENT fills it through Add while static objects are set up; Find, Of and
 * Names only read it.
 */
#include "engine/scene/ComponentClass.h"

#include <cctype>
#include <map>
#include <typeindex>

namespace threefold {
namespace {

struct Classes {
    std::map<std::string, ComponentClass, std::less<>> ByName;
    std::unordered_map<std::type_index, const ComponentClass*> ByType;
};

Classes& TheClasses() {
    // Built on first use, since registrations in other source files may run before this file's own
    // statics.
    static Classes classes;
    return classes;
}

}  // namespace

const ComponentClass* ComponentClass::Find(std::string_view name) {
    const auto found = TheClasses().ByName.find(name);
    return found == TheClasses().ByName.end() ? nullptr : &found->second;
}

const ComponentClass* ComponentClass::Of(const std::type_info& type) {
    const auto found = TheClasses().ByType.find(type);
    return found == TheClasses().ByType.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentClass::Names() {
    std::vector<std::string> names;
    for (const auto& entry : TheClasses().ByName) names.push_back(entry.first);
    return names;
}

bool ComponentClass::Add(const std::type_info& type, ComponentClass description) {
    auto& stored = TheClasses().ByName[description.Name];
    stored = std::move(description);
    // Elements of a std::map stay where they are, so this pointer outlasts later registrations.
    TheClasses().ByType[type] = &stored;
    return true;
}

bool ComponentClass::Matches(std::string_view member, std::string_view attribute) {
    if (EqualsIgnoringCase(member, attribute)) return true;
    if (member.starts_with("m_")) return EqualsIgnoringCase(member.substr(2), attribute);
    // "mFill" answers to "fill", but "mode" keeps its m because a small letter follows.
    return member.size() > 1 && member[0] == 'm' && std::isupper(static_cast<unsigned char>(member[1])) &&
           EqualsIgnoringCase(member.substr(1), attribute);
}

Action FindMethod(const Node& from, std::string_view name) {
    for (const auto& component : from.OwnedComponents()) {
        const auto* componentClass = ComponentClass::Of(*component);
        if (Action method = componentClass ? componentClass->Method(*component, name) : nullptr) return method;
    }
    return from.Parent() ? FindMethod(*from.Parent(), name) : nullptr;
}

}  // namespace threefold
