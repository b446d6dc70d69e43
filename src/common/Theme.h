#pragma once
#include "engine/scene/Geometry.h"

namespace zanbel::theme {

// One look for every screen and every generated picture. Text colours are
// chosen for a contrast of at least 4.5 : 1 on the surfaces they sit on.

// Colours.
inline constexpr engine::Color Background = engine::Color::Rgb(0xFFF4DC);   // warm paper
inline constexpr engine::Color Surface = engine::Color::Rgb(0xFFFFFF);      // cards, windows
inline constexpr engine::Color SurfaceAlt = engine::Color::Rgb(0xFBE7C6);   // rows, wells
inline constexpr engine::Color Ink = engine::Color::Rgb(0x3C2814);          // body text
inline constexpr engine::Color InkSoft = engine::Color::Rgb(0x6B5030);      // secondary text
inline constexpr engine::Color OnDark = engine::Color::Rgb(0xFFFFFF);       // text on wood, accent, blue
inline constexpr engine::Color Wood = engine::Color::Rgb(0x8A5A2B);         // record panels, headers
inline constexpr engine::Color WoodDark = engine::Color::Rgb(0x5E3B19);     // outlines, shadows
inline constexpr engine::Color Accent = engine::Color::Rgb(0xC0501C);       // the one action colour
inline constexpr engine::Color AccentLight = engine::Color::Rgb(0xF08038);  // its highlight
inline constexpr engine::Color AccentShadow = engine::Color::Rgb(0x8E3510);
inline constexpr engine::Color Calm = engine::Color::Rgb(0x2E6DB4);         // secondary actions
inline constexpr engine::Color CalmShadow = engine::Color::Rgb(0x1F4C80);
inline constexpr engine::Color Gold = engine::Color::Rgb(0xFFC41E);         // stars, rewards
inline constexpr engine::Color Correct = engine::Color::Rgb(0xD23C3C);      // the ○ mark
inline constexpr engine::Color Wrong = engine::Color::Rgb(0x2F5FA8);        // the × mark
inline constexpr engine::Color Muted = engine::Color::Rgb(0xB8AC9C);        // greyed choices
inline constexpr engine::Color Dim = engine::Color{0, 0, 0, 150};           // behind windows

// Type scale, in points on the 1080 × 1920 canvas.
inline constexpr float TypeDisplay = 140;
inline constexpr float TypeTitle = 72;
inline constexpr float TypeQuestion = 56;
inline constexpr float TypeChoice = 48;
inline constexpr float TypeLabel = 40;
inline constexpr float TypeSmall = 32;

// Spacing.
inline constexpr float Margin = 48;     // from the screen's edges
inline constexpr float Gap = 24;        // between neighbours
inline constexpr float TapHeight = 120; // the least height of anything a finger taps
inline constexpr float ButtonHeight = 160;

// Corners, in canvas units; the generated panel and button sprites are drawn
// with these radii and sliced by them.
inline constexpr float RadiusPanel = 40;
inline constexpr float RadiusButton = 56;

// The gallery. Each rank's picture is drawn at this size, and the panels
// that cover it are laid in this many columns, one row of columns after the
// other, so the screen and the generated pictures agree on every piece.
inline constexpr float IllustWidth = 960;
inline constexpr float IllustHeight = 1280;
inline constexpr int IllustColumns = 3;
// The panels' face, and the frame round the picture.
inline constexpr engine::Color IllustPanel = engine::Color::Rgb(0x8A5A2B);
inline constexpr engine::Color IllustPanelEdge = engine::Color::Rgb(0x5E3B19);

}  // namespace zanbel::theme
