// An option whose values are an enumeration's names.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "hosts/run/named_values.h"
#include "hosts/run/option_checks.h"

namespace hosts {

// NAME a|b|c, the names and the refusal ("'x' is not a, b or c") from
// `table`; `set` receives the value named. The last one given counts.
template <typename Value, size_t N>
CLI::Option* AddNamedOption(CLI::App& app, const std::string& name, const NamedValue<Value> (&table)[N],
                            std::function<void(Value)> set, const std::string& help) {
  return app
      .add_option_function<std::string>(
          name, [&table, set](const std::string& text) { set(*ValueNamed(table, text)); }, help)
      ->option_text(Alternatives(table))
      ->check(
          ValueCheck([&table](const std::string& text) { return ValueNamed(table, text).has_value(); }, Choices(table)))
      ->take_last();
}

}  // namespace hosts
