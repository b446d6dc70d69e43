/*
 * Shows and hides one overlay node through its active flag, which is also the only record of
 * whether it is showing.
 */
#include "app/ConnectingManagement.h"

#include "engine/scene/Node.h"

namespace zanbel {

void ConnectingManagement::ShowConnectingWindow() {
    if (canvas) canvas->SetActive(true);
}

void ConnectingManagement::EndConnectingWindow() {
    if (canvas) canvas->SetActive(false);
}

bool ConnectingManagement::IsShowingConnectingWindow() const { return canvas && canvas->ActiveSelf(); }

}  // namespace zanbel
