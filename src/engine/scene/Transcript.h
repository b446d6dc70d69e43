#pragma once
#include <functional>
#include <string>

#include "engine/scene/Application.h"

namespace engine {

// Lines a game adds to the transcript of a scripted run (what it asked,
// what it recorded). The script runner provides it while it runs; in any
// other run there is none and nothing is written.
class Transcript : public Service {
public:
    std::function<void(const std::string&)> note;
    void Note(const std::string& line) const {
        if (note) note(line);
    }
};

}  // namespace engine
