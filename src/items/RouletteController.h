#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "items/ItemGetDate.h"
#include "items/RouletteView.h"

namespace engine {
class Texture;
}

namespace zanbel {

class RouletteModel;

// The daily prize wheel: two spins a day, the prize straight into the
// inventory and announced by the item-got popup. Leaving is refused from the
// start tap until the popup shows, so a spin is never spent for nothing.
class RouletteController : public engine::Component, public engine::ViewOwner {
public:
    using View = RouletteView;
    using TexturePtr = std::shared_ptr<engine::Texture>;
    RouletteView view;

    float RouletteFirstsRotateSpeed = 360.0f;   // degrees per second
    float RouletteRotateDeceleration = 36.0f;   // degrees per second per second
    float prizeDelay = 0.5f;                    // seconds from the stop to the grant
    TexturePtr rouletteCount0, rouletteCount1, rouletteCount2;
    TexturePtr normalBackground, specialBackground, normalTitle, specialTitle;
    RouletteModel* rouletteModel = nullptr;

    const engine::View& GetView() const override { return view; }
    void OnViewBuilt();
    void Start() override;
    void Update() override;

    void InitializeWheelSettings(int weekday);
    void StartSpinPremium();
    void StartSpin(engine::Node* panel);
    void OnClickCloseButton();
    void OnClickCancelButton();
    void ReturnTitle(bool isOkSE);

    // From the start tap until the prize popup shows.
    bool IsSpinning() const { return spinning_; }
    // Friday, Saturday and Sunday.
    static bool IsWeekend(int weekday) { return weekday == 5 || weekday == 6 || weekday == 0; }

    // The weekday of today, or the one the developer menu pretends.
    int TodayWeekday();

private:
    engine::Flow<> OnWheelStopped(int sector);
    ItemGetDate& Dates();

    std::optional<ItemGetDate> itemGetDate_;
    bool spinning_ = false;
    bool leaving_ = false;
    // The spin under way: the day of its start tap and which of the day's
    // two spins it is, stored with its prize.
    ItemGetDate::Type spinType_ = ItemGetDate::Type::MovieButton;
    std::string spinDay_;
};

}  // namespace zanbel
