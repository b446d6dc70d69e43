/*
 * Shows one difficulty picture at a time by switching nodes on and off.
 */
#include "quiz/DifficultyViewModel.h"

#include "engine/scene/Node.h"

namespace zanbel {

void DifficultyViewModel::SetDifficultyStar(int difficulty) {
    // Difficulty 3 shows element 2 and hides the others; empty references are skipped.
    for (std::size_t k = 0; k < difficultyStarImages.size(); ++k)
        if (engine::Node* star = difficultyStarImages[k].Get())
            star->SetActive(static_cast<int>(k) + 1 == difficulty);
}

void DifficultyViewModel::SetVisible(bool visible) { GetNode().SetActive(visible); }

}  // namespace zanbel
