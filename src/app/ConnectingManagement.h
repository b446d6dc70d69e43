#pragma once
#include "common/SingletonManager.h"

namespace engine {
class Node;
}

namespace zanbel {

// The full-screen "connecting" overlay shown while the game waits for the
// platform's game service. It starts hidden.
class ConnectingManagement : public SingletonManager<ConnectingManagement> {
public:
    engine::Ref<engine::Node> canvas;

    void ShowConnectingWindow();
    void EndConnectingWindow();
    bool IsShowingConnectingWindow() const;
};

}  // namespace zanbel
