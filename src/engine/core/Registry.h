#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace threefold {

// The members of a family of classes, by class name. They enrol themselves with REGISTER_CLASS.
template <class Base>
class Registry {
public:
    template <class Member>
    static bool Add(std::string name) {
        Factories()[std::move(name)] = []() -> std::unique_ptr<Base> { return std::make_unique<Member>(); };
        return true;
    }

    // Null for a name that no class has.
    static std::unique_ptr<Base> Create(std::string_view name) {
        const auto found = Factories().find(name);
        return found == Factories().end() ? nullptr : found->second();
    }

private:
    static auto& Factories() {
        static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> factories;
        return factories;
    }
};

}  // namespace threefold

// At namespace scope in the member's .cpp file.
#define REGISTER_CLASS(Base, Member) \
    [[maybe_unused]] static const bool Member##IsRegistered = ::threefold::Registry<Base>::Add<Member>(#Member);
