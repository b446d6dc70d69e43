#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {

// The keys a text field listens to besides the typed text.
enum class EditKey { Backspace, Enter };
// The few keys a desktop player presses besides the back key (Escape), for
// controllers that poll: the choices 1-4, Enter, K.
enum class Key : unsigned { None, Num1, Num2, Num3, Num4, Enter, K };

// What the player did, in canvas units. The backend queues raw events; the
// frame loop turns them into this frame's state and dispatches pointer
// events to the node tree, and typed text and editing keys to the component
// that has the keyboard focus.
class Input {
public:
    enum class EventType { PointerDown, PointerMove, PointerUp, Back, Text, Key, Press };
    struct Event {
        EventType type;
        Vec2 position;
        std::string text;  // Text: UTF-8 as typed
        EditKey key = EditKey::Enter;
        Key pressed = Key::None;  // Press
    };

    // Backends call these between frames.
    void QueuePointerDown(Vec2 p) { queue_.push_back({EventType::PointerDown, p, {}}); }
    void QueuePointerMove(Vec2 p) { queue_.push_back({EventType::PointerMove, p, {}}); }
    void QueuePointerUp(Vec2 p) { queue_.push_back({EventType::PointerUp, p, {}}); }
    void QueueBack() { queue_.push_back({EventType::Back, {}, {}}); }
    void QueueText(std::string text) { queue_.push_back({EventType::Text, {}, std::move(text)}); }
    void QueueKey(EditKey key) { queue_.push_back({EventType::Key, {}, {}, key}); }
    void QueueKey(Key key) { queue_.push_back({EventType::Press, {}, {}, EditKey::Enter, key}); }

    // This frame's state, for controllers that poll.
    bool BackPressed() const { return back_; }
    // Whoever acted on this frame's back key takes it, so that nothing
    // updated after it in the same frame acts on the same press.
    void ConsumeBack() { back_ = false; }
    // The key went down this frame.
    bool KeyPressed(Key key) const { return (keys_ >> static_cast<unsigned>(key)) & 1u; }
    bool PointerDown() const { return down_; }
    bool PointerUp() const { return up_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    // A swipe begins where the pointer went down and ends where it came up;
    // SwipeEnded() is true in the frame of the release.
    bool SwipeEnded() const { return up_; }
    Vec2 SwipeStart() const { return swipeStart_; }
    Vec2 SwipeEnd() const { return swipeEnd_; }
    Vec2 SwipeDelta() const { return {swipeEnd_.x - swipeStart_.x, swipeEnd_.y - swipeStart_.y}; }
    // Travel from the press, in canvas units, past which a held pointer is
    // dragging (the same as a scroll view's default).
    static constexpr float kDragThreshold = 20.0f;
    // A drag is open from the move that passes the threshold to the release.
    bool Dragging() const { return dragging_; }

    // Frame loop: take the queued events for this frame.
    std::vector<Event> BeginFrame();
    void Apply(const Event& e);

private:
    std::vector<Event> queue_;
    bool back_ = false, down_ = false, up_ = false, held_ = false, dragging_ = false;
    unsigned keys_ = 0;
    Vec2 position_, swipeStart_, swipeEnd_;
};

}  // namespace engine
