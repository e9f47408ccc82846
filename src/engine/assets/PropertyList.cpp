/*
 * Converts between libplist's node trees and JSON values. Parse has the library build a tree, and
 * Read walks it recursively and copies everything, so the tree can be freed on return. Write goes
 * the other way: Build makes a tree, and the writer passed in turns it into bytes. The two ways
 * are not exact inverses: a date comes back as an integer, and a null as an empty string.
 */
#include "engine/assets/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>

#include "engine/core/Json.h"

namespace threefold {
namespace {

using Plist = std::unique_ptr<void, decltype(&plist_free)>;
template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

// Property lists count time from the start of 2001.
constexpr std::int64_t EPOCH_IN_UNIX_SECONDS = 978307200;

// Turns a getter that answers through a pointer into a returned value, which stays zero if the
// getter sets nothing.
template <class T>
T Get(plist_t node, void (*getter)(plist_t, T*)) {
    T value{};
    getter(node, &value);
    return value;
}

Json Read(plist_t node);

Json ReadDictionary(plist_t node) {
    Json object = Json::object();
    const Allocated<void> iterator(Get(node, plist_dict_new_iter), std::free);
    while (true) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator.get(), &key, &item);
        // The key is the caller's to free, while the item still belongs to the dictionary. A null
        // item marks the end.
        const Allocated<char> ownedKey(key, std::free);
        if (!item) return object;
        object[key] = Read(item);
    }
}

Json Read(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN:
            return Get(node, plist_get_bool_val) != 0;
        case PLIST_UINT:
            return static_cast<std::int64_t>(Get(node, plist_get_uint_val));
        case PLIST_REAL:
            return Get(node, plist_get_real_val);
        case PLIST_STRING:
            return plist_get_string_ptr(node, nullptr);
        case PLIST_DATA: {
            std::uint64_t size = 0;
            const char* bytes = plist_get_data_ptr(node, &size);
            return Json::binary(std::vector<std::uint8_t>(bytes, bytes + size));
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0, microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            // Fractions of a second are dropped. 86400 seconds give 978393600, and a date before
            // 2001 has negative seconds.
            return EPOCH_IN_UNIX_SECONDS + seconds;
        }
        case PLIST_ARRAY: {
            Json list = Json::array();
            for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i) {
                list.push_back(Read(plist_array_get_item(node, i)));
            }
            return list;
        }
        case PLIST_DICT:
            return ReadDictionary(node);
        // Kinds without a JSON counterpart, such as a UID, become null.
        default:
            return nullptr;
    }
}

// The caller owns the returned node. Adding it to a list or dictionary hands it to that parent, so
// freeing the root frees the whole tree.
plist_t Build(const Json& value) {
    if (value.is_boolean()) return plist_new_bool(value.get<bool>());
    if (value.is_number_integer()) return plist_new_uint(value.get<std::uint64_t>());
    // Asked after the integers, because is_number is true for them too and would turn 3 into the
    // real 3.0.
    if (value.is_number()) return plist_new_real(value.get<double>());
    if (value.is_binary()) {
        return plist_new_data(reinterpret_cast<const char*>(value.get_binary().data()), value.get_binary().size());
    }
    if (value.is_array()) {
        plist_t list = plist_new_array();
        for (const Json& item : value) plist_array_append_item(list, Build(item));
        return list;
    }
    if (value.is_object()) {
        plist_t object = plist_new_dict();
        for (const auto& [key, item] : value.items()) plist_dict_set_item(object, key.c_str(), Build(item));
        return object;
    }
    return plist_new_string(value.is_string() ? value.get_ref<const std::string&>().c_str() : "");
}

template <class Writer>
std::string Write(const Json& value, Writer write) {
    const Plist root(Build(value), plist_free);
    char* bytes = nullptr;
    std::uint32_t size = 0;
    write(root.get(), &bytes, &size);
    // Frees the library's buffer after the returned string has copied it.
    const Allocated<char> owned(bytes, std::free);
    return {bytes, size};
}

}  // namespace

std::optional<Json> PropertyList::Parse(std::string_view bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), bytes.size(), &root);
    const Plist owned(root, plist_free);
    // The root is still null when parsing failed, so this test stands in for the call's result.
    if (!root) return std::nullopt;
    return Read(root);
}

std::string PropertyList::ToXml(const Json& value) {
    return Write(value, plist_to_xml);
}

std::string PropertyList::ToBinary(const Json& value) {
    return Write(value, plist_to_bin);
}

}  // namespace threefold
