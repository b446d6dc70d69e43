/*
 * Turns queued raw events into state that controllers poll. BeginFrame clears the one-frame flags
 * and hands over the queue; Apply then takes the events one by one, in order.
 */
#include "engine/scene/Input.h"

namespace engine {

std::vector<Input::Event> Input::BeginFrame() {
    back_ = down_ = up_ = false;
    keys_ = 0;
    std::vector<Event> events;
    // Leaves queue_ empty, so events queued during handling wait for the next BeginFrame.
    events.swap(queue_);
    return events;
}

void Input::Apply(const Event& e) {
    switch (e.type) {
        case EventType::PointerDown:
            down_ = held_ = true;
            dragging_ = false;
            position_ = swipeStart_ = swipeEnd_ = e.position;
            break;
        case EventType::PointerMove:
            position_ = e.position;
            if (held_) {
                swipeEnd_ = e.position;
                const Vec2 d = SwipeDelta();
                // Squares spare a root: a move of (12, 16) gives 400, not past 20 * 20, so no drag
                // yet.
                if (d.x * d.x + d.y * d.y > kDragThreshold * kDragThreshold) dragging_ = true;
            }
            break;
        case EventType::PointerUp:
            up_ = true;
            held_ = dragging_ = false;
            position_ = swipeEnd_ = e.position;
            break;
        case EventType::Back: back_ = true; break;
        case EventType::Text:
        case EventType::Key: break;
        case EventType::Press: keys_ |= 1u << static_cast<unsigned>(e.pressed); break;
    }
}

}  // namespace engine
