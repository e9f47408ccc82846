/*
 * Demangles a type's name and strips its scopes: `threefold::BQGame` becomes `BQGame`.
 */
#include "framework/kernel/ClassName.h"

#include <boost/core/demangle.hpp>

namespace threefold {

std::string ClassName(const std::type_info& type) {
    const std::string name = boost::core::demangle(type.name());
    // Searching back from the first '<' ignores scopes inside template arguments.
    const auto scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace threefold
