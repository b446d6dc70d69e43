#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/FlowScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PersistentStore.h"

namespace engine {

class Renderer;
class FontMetrics;
class Component;

// Base of anything an application holds as a service (audio, platform services).
class Service {
public:
    virtual ~Service() = default;
};

struct AppConfig {
    std::string assetRoot = ".";
    std::uint64_t seed = 0x5eed;
    std::unique_ptr<PersistentStore> store;  // a MemoryStore when none
    std::unique_ptr<Clock> clock;            // the system clock when none
    std::string versionText = "1.0.0";
};

// Everything one run owns: scenes, flows, time, input, store, clock, random,
// resources and services. A test builds a fresh one, so nothing leaks between
// tests. There is no implicit current application: code that needs one is
// given it (a component reaches its own through App()).
//
// One frame (Step): apply scene loads → Start of the components new this
// frame → input → Update → flows → LateUpdate (animators, effects) → draw →
// end-of-frame flows → sweep destroyed objects.
class Application {
public:
    explicit Application(AppConfig config = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    SceneManager& Scenes() { return scenes_; }
    FlowScheduler& Flows() { return flows_; }
    const Time& GetTime() const { return time_; }
    Random& Rand() { return random_; }
    Clock& GetClock() { return *clock_; }
    PersistentStore& Store() { return *store_; }
    Resources& Res() { return resources_; }
    Input& GetInput() { return input_; }
    const std::string& VersionText() const { return version_; }

    // Widths of the game's font for laying out text outside drawing (how
    // many characters a label shows once wrapped, how tall a block of text
    // is). Fixed-width metrics until the host gives the real font's.
    const FontMetrics& TextMetrics(bool bold = false) const;
    // The metrics must outlive the application.
    void SetTextMetrics(const FontMetrics& regular, const FontMetrics& bold);

    // Replaces the clock (tests, scripted runs).
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    template <class T>
    T* TryService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& GetService() const {
        T* s = TryService<T>();
        if (!s) MissingService(typeid(T).name());
        return *s;
    }
    template <class T>
    T& ProvideService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }

    // Runs one frame of dt seconds.
    void Step(float dt);
    // Draws the loaded scenes, lowest sorting order first. Also used by screenshots.
    void Draw(Renderer& renderer) const;
    // The backend that presents frames sets this; Step() calls it after LateUpdate.
    std::function<void(Application&)> present;

    // The component that receives typed text and editing keys (a text field
    // the player tapped); none when nothing is being edited. Setting another
    // one, or none, tells the one before through OnFocusLost.
    void SetKeyboardFocus(Component* component);
    Component* KeyboardFocus() const;

    // The topmost pointer target under p, if any.
    Node* HitTest(Vec2 p) const;

    // The first live component of type T, kept objects first, then scenes in load order.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachRoot([&](Node& root) {
            if (found) return;
            root.Walk([&](Node& n) {
                if (found || !n.ActiveInHierarchy()) return;
                if (auto* t = n.GetComponent<T>(); t && t->Enabled()) found = t;
            });
        });
        return found;
    }
    void ForEachRoot(const std::function<void(Node&)>& f) const;

    // One cached manager per type, for SingletonManager.
    Component*& SingletonSlot(std::type_index type) { return singletons_[type]; }

    // While this answers true (a real network request is in flight), a host
    // whose time runs ahead of the wall clock (the headless one) keeps pace
    // with it, so a request's time limit means wall-clock seconds.
    void SetWallClockPacing(std::function<bool()> pacing) { wallClockPacing_ = std::move(pacing); }
    bool PacesToWallClock() const { return wallClockPacing_ && wallClockPacing_(); }

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // What the game would otherwise swallow: a view handle left unbound, a
    // manager missing, a store save refused, a platform answer it did not
    // expect. Each goes to the log and stays listed here; scripted runs and
    // tests fail on them unless they declared the fault expected.
    void ReportFault(std::string fault);
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    [[noreturn]] static void MissingService(const char* name);
    std::vector<std::string> faults_;
    std::function<bool()> wallClockPacing_;
    void DispatchInput();
    void StartComponents();
    void UpdateComponents(bool late);

    Time time_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<PersistentStore> store_;
    Resources resources_;
    Input input_;
    std::string version_;
    std::unique_ptr<FontMetrics> fixedMetrics_;
    const FontMetrics* regularMetrics_ = nullptr;
    const FontMetrics* boldMetrics_ = nullptr;
    FlowScheduler flows_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Component*> singletons_;
    SceneManager scenes_;  // after flows and services: scenes go first on destruction
    Node* pressed_ = nullptr;    // the node hit by the pointer going down
    Node* pressedBy_ = nullptr;  // the node whose components took that press (it or one above it)
    Ref<Node> dragBy_;           // the node whose components took the open drag
    bool dragOpen_ = false;
    void EndDrag(Vec2 at);
    Ref<Component> focus_;
    bool quit_ = false;
};

}  // namespace engine
