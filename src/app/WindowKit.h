#pragma once
#include <string>

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PanelStyle.h"

namespace zanbel::windowkit {

// The one window of the game, in pieces every window, dialog, popup and toast
// is declared with, so that they all share one face, one title tab, one close
// wording and one motion:
//
//   Stack("FooWindow").Fill().Active(false).With(windowkit::Cover()).Children({
//       Stack("Panel").Size(984, 1200).Anchor(Align::Center, Align::Center).With(windowkit::Face()).Children({
//           Column("Body").Fill().Padding(theme::Margin, 0).Spacing(theme::Gap).Children({
//               windowkit::TitleTab("Heading", "設定"),
//               ...,
//               windowkit::CloseButton("CloseButton"),
//           }),
//       }),
//   });
using engine::layout::Decl;

// The one word for closing a window.
inline constexpr const char* CloseCaption = "閉じる";

// Seconds a window, popup or toast takes to come in.
inline constexpr float OpenSeconds = 0.24f;
// … and to go: it is hidden at once (no tap reaches it), its afterimage fades
// and sinks.
inline constexpr float CloseSeconds = 0.2f;
// How far a window rises and a toast slides as they come in.
inline constexpr float RiseDistance = 48;
inline constexpr float SlideDistance = 160;

// The fade of a whole window (a window whose dim layer is a child of its own).
Decl::Setup Fade();
// The dim layer under a window: takes every tap, fades in as it opens.
Decl::Setup Cover();
// The window's own face: the theme's rounded white panel, rising into place.
Decl::Setup Face();
// Only the rise of a panel whose face is drawn otherwise.
Decl::Setup Rise();
// A toast's entrance: it slides up from below the screen's edge and fades in.
Decl::Setup Slide();
// A small picture popping into place (the ○ and × marks, a stamp).
Decl::Setup Pop();

// The title tab: a wood plate standing out of the panel's top edge with the
// window's name on it. Place it first in the panel's column; `inset` is that
// column's padding above it. `name` holds a "Plate" and a "Text".
inline constexpr float kTabHeight = 150;
inline constexpr float kPlateHeight = 120;
Decl TitleTab(std::string name, const std::string& title, float inset = 0, float width = 640);
// The close button, in the secondary colour, centred.
Decl CloseButton(std::string name, float width = 520);
// The row of a window's buttons: each takes an equal share.
Decl ButtonRow(std::string name, std::vector<Decl> buttons);
// A toast's plate: the dark rounded panel.
Decl::Setup ToastFace();

// The same look for the engine's own windows (the leaderboard view), to be
// provided to the application as its PanelStyle.
engine::PanelStyle EngineStyle();

}  // namespace zanbel::windowkit
