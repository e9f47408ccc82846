/*
 * Holds the parsers that depend on a field's type, and the walk over a class's described fields
 * that parsing and copying share. Overload resolution picks the parser, and compound types call
 * ParseField again for their parts: lists split at semicolons, records at bars. RemapField goes
 * through similar shapes after a copy and turns references to originals into references to their
 * copies.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Strings.h"
#include "engine/scene/Node.h"

// How a template's attribute text becomes a field's value. Another type joins in with a ParseField of its own.
// Text that cannot be read throws; the template loader adds the file and the line.
namespace threefold {

class Sprite;

// The node that carries the field: paths are relative to it.
struct FieldContext {
    Node& Owner;
};

[[noreturn]] void RejectField(std::string_view expected, std::string_view text);

void ParseField(std::string_view text, bool& value, const FieldContext&);
void ParseField(std::string_view text, std::string& value, const FieldContext&);
void ParseField(std::string_view text, Vec2& value, const FieldContext&);
void ParseField(std::string_view text, Vec2i& value, const FieldContext&);
void ParseField(std::string_view text, Insets& value, const FieldContext&);
void ParseField(std::string_view text, Color& value, const FieldContext&);
void ParseField(std::string_view text, const Sprite*& value, const FieldContext&);

// The nodes that a list of paths names; "Row/*" stands for all children of Row.
std::vector<Ref<Node>> ResolveNodes(std::string_view paths, const FieldContext& context);

// bool is arithmetic too, but the plain overload above is preferred for it.
template <class Number>
requires std::is_arithmetic_v<Number>
void ParseField(std::string_view text, Number& value, const FieldContext&) {
    const auto number = ParseNumber<Number>(text);
    if (!number) RejectField("a number", text);
    value = *number;
}

template <class E>
requires std::is_enum_v<E>
void ParseField(std::string_view text, E& value, const FieldContext& context) {
    if constexpr (NamedEnum<E>) {
        for (const auto& enumerator : ENUMERATORS<E>) {
            // Case and hyphens do not count, so "top-left" matches an enumerator TopLeft.
            if (!EqualsIgnoringCase(enumerator.Name, Replace(Trim(text), "-", ""))) continue;
            value = enumerator.Value;
            return;
        }
        // Text that is no name may still be a number, which is read below.
        if (!ParseNumber<int>(text)) RejectField("one of the enumeration's names", text);
    }
    int number = 0;
    ParseField(text, number, context);
    value = static_cast<E>(number);
}

// More specialised than the general list below, so lists of references are read as paths, where
// one path may yield several nodes.
template <class T>
void ParseField(std::string_view text, std::vector<Ref<T>>& values, const FieldContext& context) {
    values.clear();
    for (const auto& node : ResolveNodes(text, context)) {
        if constexpr (std::same_as<T, Node>) {
            values.push_back(node);
        } else {
            values.push_back(node->template GetComponent<T>());
            if (!values.back()) RejectField("a node with a component of the field's class", node->Name());
        }
    }
}

template <class T>
void ParseField(std::string_view text, Ref<T>& value, const FieldContext& context) {
    std::vector<Ref<T>> values;
    ParseField(text, values, context);
    value = values.empty() ? nullptr : values.front();
}

template <class T>
void ParseField(std::string_view text, std::optional<T>& value, const FieldContext& context) {
    value.reset();
    // Empty text means no value; otherwise emplace makes a default one for the parser to fill.
    if (!text.empty()) ParseField(text, value.emplace(), context);
}

template <class T>
concept Record = boost::describe::has_describe_members<T>::value;

template <Record T, class F>
void ForEachField(F&& visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited>>(visit);
}

template <Record T>
void ParseField(std::string_view text, T& record, const FieldContext& context);

template <class T>
void ParseField(std::string_view text, std::vector<T>& values, const FieldContext& context) {
    values.clear();
    if (Trim(text).empty()) return;
    for (const auto item : Split(text, ';')) {
        T value{};
        // The list is split before its records, so "1|2;3|4" gives two records of two items each.
        ParseField(Trim(item), value, context);
        values.push_back(std::move(value));
    }
}

template <Record T>
void ParseField(std::string_view text, T& record, const FieldContext& context) {
    const auto items = Split(text, '|');
    std::size_t next = 0;
    ForEachField<T>([&](auto field) {
        // Items go to the fields in order. Fields left without an item keep their values, and
        // surplus items are ignored.
        if (next < items.size()) ParseField(Trim(items[next++]), record.*field.pointer, context);
    });
}

// From each node and component of an original to its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

template <class T>
void RemapField(T& value, const CopyMap& copies) {
    if constexpr (requires { typename T::Target; }) {
        // The map holds only the copied tree, so a reference to a node outside it stays as it was.
        // The cast holds because a twin comes from the same factory as its original.
        if (const auto copy = copies.find(value.Get()); copy != copies.end())
            value = static_cast<typename T::Target*>(copy->second);
    } else if constexpr (Record<T>) {
        ForEachField<T>([&](auto field) { RemapField(value.*field.pointer, copies); });
    } else if constexpr (requires { requires std::is_class_v<typename T::value_type> && std::ranges::range<T>; }) {
        // Lists of plain numbers do not get here, as their elements are not classes.
        for (auto& item : value) RemapField(item, copies);
    }
}

}  // namespace threefold
