/*
 * Makes small random changes to byte strings, JSON text and protobuf messages. Text that parses
 * usually goes through Value, which walks down to one member and hands strings back to Text; other
 * text falls to Bytes. Message walks down a protobuf message by reflection and changes it in
 * place, while Bytes and Text return a changed copy. Choices come from the inherited dice, so
 * adding or moving a draw shifts those after it.
 */
#include "soak/Mutator.h"

#include <google/protobuf/message.h>

#include "engine/core/Json.h"

namespace threefold {
namespace {

constexpr std::int64_t ODD_NUMBERS[] = {0, 1, 2, 3, 7, -1, 100, 9001, 65536, 300001, 400002, INT32_MAX, INT32_MIN};
const std::string ODD_TEXTS[] = {"", " ", "0", "-1", "{0}{", "a|b|c", "<size=9999>", "三", std::string(2000, 'x')};

}  // namespace

std::string Mutator::Bytes(std::string bytes) {
    do {
        const std::size_t at = Below(bytes.size()), count = Range(1, 9);
        // Only an insert works on an empty string, since the other cases need a byte to index or
        // copy. An erase may empty it, and the next round then inserts. Draws 4 and 5 both flip a
        // bit.
        switch (bytes.empty() ? 0 : Range(0, 6)) {
            case 0:
                bytes.insert(at, count, static_cast<char>(Next()));
                break;
            case 1:
                bytes.erase(at, OneIn(4) ? bytes.npos : count);
                break;
            case 2:
                bytes.insert(at, bytes.substr(Below(bytes.size()), count));
                break;
            case 3:
                // The literal's closing zero byte counts in its size, so it is drawn too.
                bytes[at] = Among("\x7f\x80\xff");
                break;
            default:
                bytes[at] ^= static_cast<char>(1 << Range(0, 8));
        }
    } while (OneIn(2));
    return bytes;
}

std::string Mutator::Text(const std::string& text) {
    auto json = ParseJsonValue(text);
    if (!json || OneIn(6)) return Bytes(text);
    Value(*json);
    return DumpJson(*json);
}

void Mutator::Value(Json& value) {
    if (value.is_structured() && !value.empty() && !OneIn(12)) {
        const auto member = std::next(value.begin(), Below(value.size()));
        // Each step goes one level deeper, which ends the recursion.
        return OneIn(10) ? void(value.erase(member)) : Value(*member);
    }
    if (OneIn(5)) {
        // Among returns a reference into the parsed temporary, so the element must be copied
        // within this statement.
        value = Among(Json::parse(R"([null, true, 1e300, -0.5, "text", [], {}, [[1]], {"1": 1}])"));
    } else if (value.is_string()) {
        // A string may itself hold JSON: "12" parses as a number and can come back as "13".
        value = OneIn(2) ? Among(ODD_TEXTS) : Text(value.get<std::string>());
    } else if (value.is_boolean()) {
        value = !value.get<bool>();
    } else {
        // Nulls, fractions and containers also land here, and count as 0.
        value = Number(value.is_number_integer() ? value.get<std::int64_t>() : 0);
    }
}

std::int64_t Mutator::Number(std::int64_t old) {
    return OneIn(3) ? old + (OneIn(2) ? 1 : -1) : Among(ODD_NUMBERS);
}

void Mutator::Message(ProtoMessage& message) {
    using Field = google::protobuf::FieldDescriptor;
    const auto& type = *message.GetDescriptor();
    if (type.field_count() == 0) return;
    const Field* field = type.field(Range(0, type.field_count()));
    const auto& access = *message.GetReflection();
    if (OneIn(8)) return access.ClearField(&message, field);

    const int size = field->is_repeated() ? access.FieldSize(message, field) : 0;
    // -1 means no existing element: a list then grows by one, and a single field is set. With
    // three elements, two draws in three pick index 0 to 2.
    const int index = size > 0 && !OneIn(3) ? Range(0, size) : -1;
    const auto put = [&](auto set, auto setAt, auto add, auto value) {
        if (index >= 0) return (access.*setAt)(&message, field, index, value);
        (access.*(field->is_repeated() ? add : set))(&message, field, value);
    };
    using Access = google::protobuf::Reflection;
    switch (field->cpp_type()) {
        case Field::CPPTYPE_INT32:
            return put(&Access::SetInt32, &Access::SetRepeatedInt32, &Access::AddInt32, Number(0));
        case Field::CPPTYPE_UINT32:
            // Negative draws wrap: -1 is stored as 4294967295.
            return put(&Access::SetUInt32, &Access::SetRepeatedUInt32, &Access::AddUInt32, Number(9001));
        case Field::CPPTYPE_INT64:
            return put(&Access::SetInt64, &Access::SetRepeatedInt64, &Access::AddInt64,
                       OneIn(3) ? INT64_MAX : Number(0));
        case Field::CPPTYPE_BOOL:
            return put(&Access::SetBool, &Access::SetRepeatedBool, &Access::AddBool, OneIn(2));
        case Field::CPPTYPE_ENUM:
            return put(&Access::SetEnumValue, &Access::SetRepeatedEnumValue, &Access::AddEnumValue, Number(0));
        case Field::CPPTYPE_STRING:
            return put(&Access::SetString, &Access::SetRepeatedString, &Access::AddString, Among(ODD_TEXTS));
        case Field::CPPTYPE_MESSAGE:
            // Adding or getting a mutable message creates it, so an absent one becomes present
            // even if the deeper call changes nothing.
            return Message(index >= 0             ? *access.MutableRepeatedMessage(&message, field, index)
                           : field->is_repeated() ? *access.AddMessage(&message, field)
                                                  : *access.MutableMessage(&message, field));
        default:
            // Other types, such as doubles and 64-bit unsigned numbers, stay as they were.
            return;
    }
}

}  // namespace threefold
