#include "quiz/QuizFileStamps.h"

#include "engine/assets/Resources.h"

namespace zanbel {

QuizFileStamps QuizFileStamps::Of(const engine::Resources& resources, const std::vector<std::string>& paths) {
    QuizFileStamps out;
    for (const std::string& path : paths) {
        Stamp s;
        s.path = path;
        // Resolved as the bank's read resolves it, so the stamp is of the file that is read.
        if (auto file = resources.Resolve(path, {".tsv", ".txt"})) {
            std::error_code size, time;
            s.size = std::filesystem::file_size(*file, size);
            s.time = std::filesystem::last_write_time(*file, time);
            s.found = !size && !time;
        }
        out.stamps_.push_back(std::move(s));
    }
    return out;
}

}  // namespace zanbel
