// An enumeration's names, written once as a table of {name, value} rows:
// parsing, printing, an option's value text ("a|b|c"), its refusal ("a, b
// or c") and the page's fragment all read the same table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hosts {

template <typename Value>
struct NamedValue {
  std::string_view name;
  Value value;
};

// The value called `name`; none for a name the table lacks.
template <typename Value, size_t N>
constexpr std::optional<Value> ValueNamed(const NamedValue<Value> (&table)[N], std::string_view name) {
  for (const NamedValue<Value>& row : table)
    if (row.name == name) return row.value;
  return std::nullopt;
}

// The first name of `value`; every value of the enumeration has a row.
template <typename Value, size_t N>
constexpr std::string_view NameOf(const NamedValue<Value> (&table)[N], Value value) {
  for (const NamedValue<Value>& row : table)
    if (row.value == value) return row.name;
  return table[0].name;
}

// "a|b|c", in the table's order.
template <typename Value, size_t N>
std::string Alternatives(const NamedValue<Value> (&table)[N]) {
  std::string text;
  for (const NamedValue<Value>& row : table) (text += text.empty() ? "" : "|") += row.name;
  return text;
}

// "a, b or c", in the table's order.
template <typename Value, size_t N>
std::string Choices(const NamedValue<Value> (&table)[N]) {
  std::string text;
  for (size_t i = 0; i < N; ++i) (text += i == 0 ? "" : i + 1 == N ? " or " : ", ") += table[i].name;
  return text;
}

}  // namespace hosts
