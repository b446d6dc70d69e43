#pragma once

namespace engine {
class Application;
}

namespace zanbel {

// The store page of the game, opened by the review buttons.
class ReviewPage {
public:
    // Opens the store page address (settings/addresses.json) with the
    // platform's address opener; false when it could not be handed over.
    static bool Open(engine::Application& app);
};

}  // namespace zanbel
