#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Registry.h"

namespace threefold {

// Every family of skill pieces names its classes alike: the family's prefix, then the kind's name.
template <class Base, class Kind>
std::string KindClassName(Kind kind) {
    return std::string(Base::KIND_PREFIX) + EnumName(kind);
}

// Null when no class is registered for the kind.
template <class Base, class Kind>
std::unique_ptr<Base> CreateKind(Kind kind) {
    return Registry<Base>::Create(KindClassName<Base>(kind));
}

// One object per kind of a family, made on first need.
template <class Base, class Kind>
class KindCache {
public:
    Base* Get(Kind kind) {
        const auto [entry, isNew] = mObjects.try_emplace(kind);
        if (isNew) entry->second = CreateKind<Base>(kind);
        return entry->second.get();
    }

private:
    std::map<Kind, std::unique_ptr<Base>> mObjects;
};

}  // namespace threefold
