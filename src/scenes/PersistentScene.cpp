/*
 * Assembles the long-lived part of the game as one root node, with a child for each manager and
 * two full-canvas overlays. The builder adds the data and service components first, links item
 * uses to achievements, then adds the connecting overlay and finally the fade. Overlay managers
 * sit on active parent nodes and hold pointers to the canvases below them, so a canvas can be
 * hidden while its manager stays active.
 */
#include "scenes/PersistentScene.h"

#include "app/ConnectingManagement.h"
#include "app/FadeManagement.h"
#include "app/LoadingAnimPlayer.h"
#include "app/Persistent.h"
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/ui/Layout.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "common/DebugData.h"
#include "home/CloudDataManager.h"
#include "home/SocialAPIManager.h"
#include "home/UpdateChecker.h"
#include "home/UpdateChecker.h"
#include "items/ItemData.h"
#include "quiz/QuizData.h"
#include "quiz/ResultQuizData.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "result/AchievementDataManager.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

#include "engine/ui/Dropdown.h"

namespace zanbel {

// Checked at compile time, so changing either order so that a drop-down list would lie on or above
// the overlays stops the build.
static_assert(PersistentSortingOrder > engine::Dropdown::kOverlayOrder,
              "the fade and connecting overlays must cover an open drop-down list");

namespace {

using engine::Color;
using engine::Node;

// The overlays' nodes get this full canvas size by hand, because they are created with AddChild
// and not by the layout; the Fill boxes inside them take their size from it.
constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
// Length of each fade animation, in seconds.
constexpr float kFadeSeconds = 0.5f;

// Makes a child node with its own audio source and returns a reference to the component, which the
// node owns. Callers may keep its address only as long as that node lives.
engine::AudioSource& Player(Node& parent, const char* name, engine::AudioGroup group, bool loop) {
    auto& source = parent.AddChild(name).AddComponent<engine::AudioSource>();
    source.SetGroup(group);
    source.SetLoop(loop);
    return source;
}

// Gives the manager three separate players, because looping is set per source: music loops,
// one-shot effects don't, and looping effects have a source of their own in the same SE group.
// SoundData becomes a sibling of the manager's node, not its child.
void AddSound(Node& root, engine::Application& app) {
    Node& node = root.AddChild("SoundManager");
    auto& sound = node.AddComponent<SoundManager>();
    sound.audioSourceBGM = &Player(node, "BGM", engine::AudioGroup::BGM, true);
    sound.audioSourceSE = &Player(node, "SE", engine::AudioGroup::SE, false);
    sound.audioSourceSELoop = &Player(node, "SELoop", engine::AudioGroup::SE, true);
    root.AddChild("SoundData").AddComponent<SoundData>().LoadClips(app);
}

// Describes one animation as two alpha keys. For the fade-out, from 0 to 1, the keys are 0 at 0 s
// and 1 at 0.5 s; the fade-in swaps the two values.
engine::Animator::State Fade(std::string_view name, float from, float to) {
    engine::Animator::State state;
    state.name = std::string(name);
    state.duration = kFadeSeconds;
    // The track finds its target by the name "FadeCanvas", which must stay equal to the name of
    // the box built in AddFade. The last key lies at the state's duration, so both use
    // kFadeSeconds.
    state.tracks.push_back({"FadeCanvas", engine::Animator::Property::ImageAlpha, {{0.0f, from}, {kFadeSeconds, to}}});
    return state;
}

// Builds the cover with its message and animated dots, then hides it and hands it to the manager.
void AddConnecting(Node& root) {
    using namespace engine::layout;
    Node& node = root.AddChild("ConnectingManagement");
    node.rect = {0, 0, kW, kH};
    auto& connecting = node.AddComponent<ConnectingManagement>();
    Decl dots = Box("LoadingAnim").Size(320, 320).AnchorX(Align::Center);
    for (int i = 0; i < 8; ++i)
        dots.Child(Box("Dot" + std::to_string(i)).Size(48, 48).With(widgets::Picture("UI/Circle")));
    // The player goes on the node that holds Dot0 to Dot7, not on the dots themselves.
    dots.With([](Node& n) { n.AddComponent<LoadingAnimPlayer>(); });
    // A dim cover that takes every tap while a request is out.
    Node& canvas = Build(node, Stack("ConnectingCanvas").Fill().With(windowkit::Cover()).Children({
        Column("Centre").Fill().Justify(Align::Center).Spacing(theme::Gap * 2).Children({
            std::move(dots),
            widgets::Label("Message", "通信中",
                           {theme::TypeQuestion, theme::OnDark, true, engine::Text::HorizontalAlignment::Center})
                .Height(Px(100)),
        }),
    }));
    // Starts hidden; left active, the cover would take every tap from the start.
    canvas.SetActive(false);
    connecting.canvas = &canvas;
}

// The animator and the manager share the parent node, and the black box is its child. The manager
// receives pointers to both and doesn't own them.
void AddFade(Node& root) {
    Node& node = root.AddChild("FadeManagement");
    node.rect = {0, 0, kW, kH};
    // Black and shown: the first screen starts covered.
    Node& canvas = engine::layout::Build(
        node, engine::layout::Box("FadeCanvas").Fill().With(widgets::Paint(Color{0, 0, 0, 255}, true)));
    auto& animator = node.AddComponent<engine::Animator>();
    // Fading out raises the black cover's alpha from 0 to 1 and so hides the screen; fading in
    // uncovers it.
    animator.AddState(Fade(FadeManagement::FadeOutState, 0.0f, 1.0f));
    animator.AddState(Fade(FadeManagement::FadeInState, 1.0f, 0.0f));
    auto& fade = node.AddComponent<FadeManagement>();
    fade.canvas = &canvas;
    fade.animator = &animator;
}

}  // namespace

// The listener holds a reference to the achievements manager, so that manager must live as long as
// items can still report a use. Only the item's id is passed on.
void ConnectItemUses(ItemData& items, AchievementDataManager& achievements) {
    items.SetUseListener([&achievements](std::int32_t id) { achievements.CheckUsedItemCount(id); });
}

void BuildPersistentScene(engine::Scene& scene) {
    engine::Application& app = scene.App();
    Node& root = scene.Root().AddChild(std::string(Persistent::SceneName));
    // Set on the root, so the order applies to both overlays, which are its children.
    root.sortingOrder = PersistentSortingOrder;
    root.AddComponent<Persistent>();

    AddSound(root, app);
    root.AddChild("NumberImages").AddComponent<NumberImages>().LoadGroups(app.Res());
    root.AddChild("QuizData").AddComponent<QuizData>();
    root.AddChild("ResultQuizData").AddComponent<ResultQuizData>();
    root.AddChild("TitleName").AddComponent<TitleName>();
    // The references to this manager and the item manager are kept because ConnectItemUses needs
    // both components to exist.
    auto& achievements = root.AddChild("AchievementDataManager").AddComponent<AchievementDataManager>();
    auto& items = root.AddChild("ItemData").AddComponent<ItemData>();
    items.LoadIcons(app.Res());
    ConnectItemUses(items, achievements);
    root.AddChild("UpdateChecker").AddComponent<UpdateChecker>();
    root.AddChild("SocialAPIManager").AddComponent<SocialAPIManager>();
    root.AddChild("CloudDataManager").AddComponent<CloudDataManager>();
    // The developer menu's switches; all off unless the menu sets them.
    root.AddChild("DebugData").AddComponent<DebugData>();
    AddConnecting(root);
    // Last child of the highest root: drawn over everything, hit first.
    AddFade(root);
}

}  // namespace zanbel
