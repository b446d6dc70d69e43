#pragma once
#include <typeindex>

#include "engine/scene/Application.h"
#include "engine/scene/Component.h"

namespace zanbel {

// Base of the long-lived managers: T::Instance(app) is the one live object of
// T, found in that application's scenes on first use and cached there. There
// is no lookup without an application: a component passes its own App().
// A second object of T destroys its own component when it starts.
class SingletonManagerBase : public engine::Component {
public:
    explicit SingletonManagerBase(std::type_index type) : type_(type) {}
    ~SingletonManagerBase() override;
    void Start() override { KeepAsInstance(); }

protected:
    // The start step of every manager: false (and the component destroyed)
    // when another object of the type is already the instance.
    bool KeepAsInstance();
    virtual engine::Component* FindInstance(engine::Application& app) const = 0;

private:
    std::type_index type_;
};

template <class T>
class SingletonManager : public SingletonManagerBase {
public:
    SingletonManager() : SingletonManagerBase(std::type_index(typeid(T))) {}
    static T* Instance(engine::Application& app) {
        engine::Component*& slot = app.SingletonSlot(std::type_index(typeid(T)));
        if (slot && !slot->Destroyed()) return static_cast<T*>(slot);
        T* found = app.FindObjectOfType<T>();
        slot = found;
        return found;
    }

protected:
    engine::Component* FindInstance(engine::Application& app) const override { return Instance(app); }
};

}  // namespace zanbel
