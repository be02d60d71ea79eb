// One table per kind maps its setting numbers to the fields of its settings struct, with the
// range that a write is clamped into. A picture reads and writes as the text that holds its bytes.
#pragma once

#include <climits>
#include <optional>
#include <variant>

#include "core/values.h"

namespace guild {

template <class S>
struct SettingField {
  std::int32_t number;
  std::variant<std::int32_t S::*, bool S::*, Colour S::*, Text S::*, Picture S::*> member;
  std::int32_t low = INT_MIN;
  std::int32_t high = INT_MAX;
};

template <class S, std::size_t N>
const SettingField<S>* findField(const SettingField<S> (&table)[N], std::int32_t number) {
  for (const SettingField<S>& field : table) {
    if (field.number == number) return &field;
  }
  return nullptr;
}

template <class S, std::size_t N>
PropertyValue readField(const S& settings, const SettingField<S> (&table)[N], std::int32_t number) {
  const SettingField<S>* field = findField(table, number);
  if (!field) return std::int32_t{0};
  return std::visit(
      [&](auto member) -> PropertyValue {
        using T = std::remove_cvref_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<T, Text>) {
          return settings.*member;
        } else if constexpr (std::is_same_v<T, Picture>) {
          return pictureText(settings.*member);
        } else {
          return static_cast<std::int32_t>(settings.*member);
        }
      },
      field->member);
}

// Stores the value; false when the number is not in the table.
template <class S, std::size_t N>
bool writeField(S& settings, const SettingField<S> (&table)[N], std::int32_t number,
                const PropertyValue& value) {
  const SettingField<S>* field = findField(table, number);
  if (!field) return false;
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<T, Text>) {
          settings.*member = asText(value);
        } else if constexpr (std::is_same_v<T, Picture>) {
          settings.*member = pictureFromText(asText(value));
        } else if constexpr (std::is_same_v<T, bool>) {
          settings.*member = asInteger(value) != 0;
        } else if constexpr (std::is_same_v<T, Colour>) {
          settings.*member = static_cast<Colour>(asInteger(value));
        } else {
          settings.*member = clampTo(asInteger(value), field->low, field->high);
        }
      },
      field->member);
  return true;
}

}  // namespace guild
