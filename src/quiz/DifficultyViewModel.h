#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
}

namespace zanbel {

// The difficulty display: one picture per difficulty, the k-th (1-based)
// standing for difficulty k. Exactly the picture of the question's
// difficulty is shown; a difficulty no picture stands for shows none.
class DifficultyViewModel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> difficultyStarImages;

    void SetDifficultyStar(int difficulty);
    // Shows or hides the whole display (its own node).
    void SetVisible(bool visible);
};

}  // namespace zanbel
