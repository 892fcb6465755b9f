// CLI11's classes by name only: a header that declares options takes a
// CLI::App&, and only the .cpp files that declare them pay for CLI11.
#pragma once

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI
