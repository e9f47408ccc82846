#pragma once

#include <string>
#include <typeinfo>

namespace threefold {

// A class's name without its namespace: the key of its settings file, save entry or template.
std::string ClassName(const std::type_info& type);

template <class T>
const std::string& ClassName() {
    static const std::string name = ClassName(typeid(T));
    return name;
}

}  // namespace threefold
