#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>

// Names of enumerators at run time, for enumerations declared with BOOST_DEFINE_ENUM_CLASS or BOOST_DESCRIBE_ENUM.
// Those take 52 enumerators at most; a longer one uses BOOST_DESCRIBE_ENUM_BEGIN, _ENTRY and _END.
namespace threefold {

template <class E>
concept NamedEnum = boost::describe::has_describe_enumerators<E>::value;

template <class E>
struct Enumerator {
    E Value;
    std::string_view Name;
};

// In the order of their declaration.
template <NamedEnum E>
inline constexpr auto ENUMERATORS = []<template <class...> class List, class... Described>(List<Described...>) {
    return std::array<Enumerator<E>, sizeof...(Described)>{{{Described::value, Described::name}...}};
}(boost::describe::describe_enumerators<E>());

// A value without a name gives its number.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& enumerator : ENUMERATORS<E>)
        if (enumerator.Value == value) return std::string(enumerator.Name);
    return std::to_string(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& enumerator : ENUMERATORS<E>)
        if (enumerator.Name == name) return enumerator.Value;
    return std::nullopt;
}

}  // namespace threefold
