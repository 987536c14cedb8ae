#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "xml/attribute_map.h"
#include "xml/field_codec.h"

// An object's attributes as a list of typed fields in the order its writer stores them in
// the attribute map. The order they come out in is that of the map, worked out from the
// names when the program is compiled, so that a writer can put them straight into its
// output (CXmlTextWriter::AppendAttributes) or fill a map (SetAttributes) alike.

// An attribute name given as a template argument.
template <std::size_t N>
struct CKeyName {
    char text[N]{};
    consteval CKeyName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

// The value kinds, each with its text form: "%d", "%f", a date, or user text (protected).
struct CIntValue {
    std::int32_t value;
};
struct CRealValue {
    double value;
};
struct CDateValue {
    DateValue value;
};
struct CTextValue {
    std::string_view value;
    bool present = true;  // a text left out of the element when false
};

template <CKeyName Key, class Value>
struct CAttributeField {
    static constexpr std::string_view kKey = Key.View();
    // The bytes that come before the value: a blank, the name, '=' and the opening quote.
    static constexpr std::array<char, kKey.size() + 3> kPrefix = [] {
        std::array<char, kKey.size() + 3> prefix{};
        prefix[0] = ' ';
        std::copy(kKey.begin(), kKey.end(), prefix.begin() + 1);
        prefix[kKey.size() + 1] = '=';
        prefix[kKey.size() + 2] = '"';
        return prefix;
    }();
    Value value;
};

template <CKeyName Key>
constexpr CAttributeField<Key, CIntValue> IntAttribute(std::int32_t value) {
    return {{value}};
}
template <CKeyName Key>
constexpr CAttributeField<Key, CRealValue> RealAttribute(double value) {
    return {{value}};
}
template <CKeyName Key>
constexpr CAttributeField<Key, CDateValue> DateAttribute(DateValue value) {
    return {{value}};
}
template <CKeyName Key>
constexpr CAttributeField<Key, CTextValue> TextAttribute(std::string_view value) {
    return {{value}};
}
// Left out when the text is empty.
template <CKeyName Key>
constexpr CAttributeField<Key, CTextValue> TextAttributeIfAny(std::string_view value) {
    return {{value, !value.empty()}};
}

inline bool IsPresent(const CTextValue& text) { return text.present; }
template <class Value>
bool IsPresent(const Value&) {
    return true;
}

// The positions of the fields, in the order the map's iteration visits their keys when they
// are stored in list order into an empty map: buckets 0 to 16, in each the key stored last
// first. A field left out does not change the order of the others.
template <class... Fields>
consteval std::array<std::size_t, sizeof...(Fields)> IterationOrder() {
    constexpr std::size_t count = sizeof...(Fields);
    const std::array<std::string_view, count> keys{Fields::kKey...};
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (keys[i] == keys[j]) throw "an attribute is stored twice";
        }
    }
    std::array<std::size_t, count> order{};
    std::size_t next = 0;
    for (std::size_t bucket = 0; bucket < CAttributeMap::kBucketCount; ++bucket) {
        for (std::size_t i = count; i-- > 0;) {
            if (AttributeKeyHash(keys[i]) % CAttributeMap::kBucketCount == bucket) order[next++] = i;
        }
    }
    return order;
}

// Empties the map and stores the fields present in list order, as text.
template <class... Fields>
void SetAttributes(CAttributeMap& map, const std::tuple<Fields...>& fields) {
    map.RemoveAll();
    const auto store = [&map](const auto& field) {
        if (!IsPresent(field.value)) return;
        const auto& value = field.value.value;
        using Value = std::remove_cvref_t<decltype(field.value)>;
        if constexpr (std::is_same_v<Value, CIntValue>) {
            map.SetAt(field.kKey, FormatInt(value));
        } else if constexpr (std::is_same_v<Value, CRealValue>) {
            map.SetAt(field.kKey, FormatReal(value));
        } else if constexpr (std::is_same_v<Value, CDateValue>) {
            map.SetAt(field.kKey, FormatDate(value));
        } else {
            map.SetAt(field.kKey, value);
        }
    };
    std::apply([&store](const auto&... each) { (store(each), ...); }, fields);
}
