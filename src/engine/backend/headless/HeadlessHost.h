#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Geometry.h"
#include "engine/scene/Input.h"

namespace engine {

class Application;
class Node;

// Runs an application without a window: a fixed step of 1/60 s of virtual
// time, nothing sleeps. Tests and scripted runs drive it: run for a while,
// tap a node by its path through the real hit test, press the back key.
class HeadlessHost {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit HeadlessHost(Application& app) : app_(app) {}

    Application& App() { return app_; }
    void Frame();
    // Steps whole frames until at least `seconds` of game time have passed,
    // or the game asked to quit (a termination signal asks too).
    void RunFor(double seconds);
    // Steps until the predicate holds; false when it did not within maxSeconds
    // or the game asked to quit first.
    bool RunUntil(const std::function<bool()>& predicate, double maxSeconds);

    // A node by path ("Canvas/Button"), searched in the kept objects, then the
    // loaded scenes in load order; "Scene:Path" names the scene. A short name
    // "OptionWindow//BGM/Off" is the one node below OptionWindow whose path
    // ends in BGM/Off, so it survives a container added or moved in between.
    Node* FindNode(std::string_view path) const;
    // The shortest "Container//Tail" that names the node at this long path,
    // or empty (a path of fewer than five steps, or no unique short name).
    std::string ShortName(std::string_view path) const;
    // The node exists and is active in the hierarchy.
    bool IsShown(std::string_view path) const;

    enum class TapResult { Tapped, NotFound, NotShown, Blocked };
    // Presses and releases the pointer on the centre of the node and steps one
    // frame. Blocked when another target lies above that point.
    TapResult TapNode(std::string_view path);
    // A swipe in steps: press the pointer on the centre of the node (the same
    // checks as a tap), move the held pointer by (dx, dy) over a few frames,
    // release it where it is. Each steps at least one frame.
    TapResult PressNode(std::string_view path);
    void DragPointer(float dx, float dy);
    void ReleasePointer();
    void PressBack();
    // Types text into the field that has the keyboard focus, or presses an
    // editing key, and steps one frame. False when no field has the focus.
    bool TypeText(const std::string& text);
    bool PressKey(EditKey key);

    static const char* Describe(TapResult r);

private:
    TapResult PressAt(std::string_view path);  // queues the press, steps nothing
    Application& app_;
    Vec2 pointer_;  // where the host's pointer was last put
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine
