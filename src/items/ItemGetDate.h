#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class Application;
class Clock;
class PersistentStore;
}  // namespace engine

namespace zanbel {

// The days on which a daily item was taken, one "yyyy/MM/dd" text per kind
// ("" or a missing key: never). Each screen that needs it makes its own.
class ItemGetDate {
public:
    enum class Type : std::int32_t {
        MovieButton = 0,  // first roulette spin of the day
        SNSShare = 1,     // the home screen's share bonus
        Premium = 2,      // second roulette spin of the day
    };

    explicit ItemGetDate(engine::Application& app);
    ItemGetDate(engine::PersistentStore& store, const engine::Clock& clock);

    // The store key of the type; "" for a value outside the three types.
    static std::string_view GetDateKey(Type type);
    // Whether the recorded day is today. A day after today (the clock was set
    // back) counts as today; a text that is not a valid day counts as never.
    bool IsItemGetToday(Type type) const;
    // Records today under the type and flushes the store.
    void UpdateItemGetDate(Type type);

private:
    engine::PersistentStore& store_;
    const engine::Clock& clock_;
    engine::Application* app_ = nullptr;  // set when made from the game
};

}  // namespace zanbel
