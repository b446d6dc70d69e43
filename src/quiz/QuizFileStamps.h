#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace zanbel {

// The size and modification time of each quiz file: the bank keeps the rows
// it parsed across plays while the stamps of its files stay the same, and
// reads the files again as soon as one of them changed, appeared or went.
class QuizFileStamps {
public:
    static QuizFileStamps Of(const engine::Resources& resources, const std::vector<std::string>& paths);
    bool operator==(const QuizFileStamps&) const = default;

private:
    struct Stamp {
        std::string path;
        bool found = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> stamps_;
};

}  // namespace zanbel
