#pragma once

#include <typeinfo>

#include "engine/scene/Fields.h"

namespace threefold {

// What templates and copies know about a registered component class.
struct ComponentClass {
    std::string Name;
    Component::Factory Create;
    bool (*HasField)(std::string_view attribute);
    void (*SetField)(Component&, std::string_view attribute, std::string_view text, const FieldContext&);
    void (*CopyFields)(const Component& from, Component& to, const CopyMap&);
    Action (*Method)(Component&, std::string_view name);

    // Null for a class that is not registered.
    static const ComponentClass* Find(std::string_view name);
    static const ComponentClass* Of(const std::type_info& type);
    static const ComponentClass* Of(const Component& component) { return Of(typeid(component)); }
    static std::vector<std::string> Names();

    template <class T>
    static bool Register(std::string name);

private:
    static bool Add(const std::type_info& type, ComponentClass description);
    // Ignores case and the member's "m" prefix.
    static bool Matches(std::string_view member, std::string_view attribute);
};

// The method of that name, listed in COMPONENT, of the nearest component at or above the node. Empty if none has it.
Action FindMethod(const Node& from, std::string_view name);

template <class T>
bool ComponentClass::Register(std::string name) {
    // A class that lists no fields of its own still has those of every component.
    using Described = std::conditional_t<Record<T>, T, Component>;
    return Add(
        typeid(T),
        {std::move(name), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
         [](std::string_view attribute) {
             bool found = false;
             ForEachField<Described>([&](auto field) { found = found || Matches(field.name, attribute); });
             return found;
         },
         [](Component& component, std::string_view attribute, std::string_view text, const FieldContext& context) {
             ForEachField<Described>([&](auto field) {
                 if (Matches(field.name, attribute))
                     ParseField(text, static_cast<T&>(component).*field.pointer, context);
             });
         },
         [](const Component& from, Component& to, const CopyMap& copies) {
             ForEachField<Described>([&](auto field) {
                 RemapField(static_cast<T&>(to).*field.pointer = static_cast<const T&>(from).*field.pointer, copies);
             });
         },
         []([[maybe_unused]] Component& component, [[maybe_unused]] std::string_view wanted) {
             using namespace boost::describe;
             Action found;
             boost::mp11::mp_for_each<describe_members<Described, mod_any_access | mod_inherited | mod_function>>(
                 [&](auto method) {
                     if (wanted == method.name) found = Action(&static_cast<T&>(component), method.pointer);
                 });
             return found;
         }});
}

}  // namespace threefold

// At namespace scope in the class's .cpp file: makes it known to templates and to AddComponent by name.
#define REGISTER_COMPONENT(Class) \
    [[maybe_unused]] static const bool Class##IsRegistered = ::threefold::ComponentClass::Register<Class>(#Class);
