#pragma once
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace zanbel {

// A play record for scripted runs that enter the result screen without
// playing: a question answered wrong (its answer label holds a line break),
// a picture question answered right, and a multi-answer question with one
// of two answers chosen. Replaces the
// record's list and outcome; "TotalScore" is set to `total`.
void SeedPlayRecord(engine::Application& app, int result, int score, int total);

}  // namespace zanbel
