#pragma once
#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/Transcript.h"

namespace zanbel {

// A line of the play for a scripted run's transcript; nothing otherwise.
inline void NotePlay(engine::Application& app, const std::string& line) {
    if (auto* transcript = app.TryService<engine::Transcript>()) transcript->Note(line);
}

}  // namespace zanbel
