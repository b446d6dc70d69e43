#pragma once
#include <string_view>

namespace engine {

// The game writes no log. Calls stay in the code as documentation of what
// happens and cost nothing.
struct Log {
    static void Info(std::string_view) {}
    static void Warning(std::string_view) {}
    static void Error(std::string_view) {}
};

}  // namespace engine
