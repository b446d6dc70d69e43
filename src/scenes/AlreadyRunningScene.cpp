/*
 * Builds a single dialog that tells the player the data folder is already in use and whose button
 * quits the application. The scene is registered under its name with a builder that captures the
 * finished message, then loaded by that same name. The layout is declared as a tree and turned
 * into nodes only when the builder runs.
 */
#include "scenes/AlreadyRunningScene.h"

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/core/PrintableText.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace zanbel {

using namespace engine::layout;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

// The fixed text ends in a blank line, so the folder stands apart below it; PrintableText is
// applied to the folder alone.
std::string AlreadyRunningMessage(const std::string& folder) {
    return "クイズザンベルは\nこのデータフォルダで\nすでに起動しています。\n起動中のほうをお使いください。\n\n" +
           engine::PrintableText(folder, 120);
}

// The message is made here and captured by value, so the builder doesn't depend on the caller's
// folder string still existing when it runs. The application is captured by reference and must
// outlive the scene and its button.
void InstallAlreadyRunning(engine::Application& app, const std::string& folder) {
    const std::string message = AlreadyRunningMessage(folder);
    app.Scenes().Register(AlreadyRunningSceneName, [&app, message](engine::Scene& scene) {
        const widgets::TextStyle text{theme::TypeLabel, theme::Ink, false, HAlign::Center, VAlign::Middle};
        Decl screen = Stack("Canvas").Children({
            Box("Background").Fill().With(widgets::Paint(theme::Background)),
            Stack("DialogWindow").Fill().With(widgets::Paint(theme::Dim, true)).Children({
                Stack("Panel").Size(840, 720).Anchor(Align::Center, Align::Center).Children({
                    Box("Face").Fill().With(widgets::PanelFace(theme::Surface)),
                    Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                        widgets::Label("Message", message, text).Height(Grow()),
                        windowkit::CloseButton("CloseButton")
                            .With([&app](engine::Node& n) {
                                // The listener is added only when the built node carries a Button;
                                // without one the callback does nothing.
                                if (auto* b = n.GetComponent<engine::Button>())
                                    b->onClick.AddListener([&app] { app.RequestQuit(); });
                            }),
                    }),
                }),
            }),
        });
        Build(scene.Root(), screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
    });
    // Loading comes after Register, since the scene is found by its name.
    app.Scenes().LoadScene(AlreadyRunningSceneName);
}

}  // namespace zanbel
