/*
 * Builds the result screen's node tree in one declaration and supplies the pieces that are added
 * to it later. Build loads the outcome pictures, declares the whole canvas and binds the view's
 * handles to its nodes. The question list and the two name lists start empty: a question block is
 * added to the list first, then its text, picture, judgement, remarks and answer rows are filled
 * in through the pointers it returned. Heights are measured from a label's text at its node's
 * current width, so a piece has to be placed in its list before its text is set. The vertical
 * layouts on the lists and blocks then restack their children around the new heights.
 */
#include "result/ResultView.h"

#include <algorithm>

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/VerticalLayout.h"
#include "result/ScrollHint.h"

namespace zanbel {

using namespace engine::layout;
using engine::Node;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// The list's blocks: white cards on the paper, text inset by the card's padding.
constexpr float kBlockPadding = 36;
// Inset of the answer rows and of the remarks box, and also the gap between the pieces of an
// answer row. AddAnswerRow adds it twice to a label's height, so a change here changes row heights
// too.
constexpr float kRowPadding = 20;
// The mark and search columns are fixed and the answer label takes what is left: the row's width
// less 72 + 112 and four times kRowPadding (two sides, two gaps), which is the width minus 264.
constexpr float kMarkWidth = 72;
constexpr float kSearchWidth = 112;
constexpr float kPictureMaxHeight = 460;

const TextStyle kCaption{theme::TypeLabel, theme::OnDark, true, HAlign::Left, VAlign::Middle};
const TextStyle kQuestion{theme::TypeChoice, theme::Ink, true};
const TextStyle kAnswer{theme::TypeLabel, theme::Ink, false, HAlign::Left, VAlign::Middle};
const TextStyle kRemarks{theme::TypeSmall, theme::InkSoft};
const TextStyle kHint{theme::TypeSmall, theme::InkSoft, false, HAlign::Center, VAlign::Middle};

// The height a label needs for its text at its node's width.
float MeasuredHeight(const engine::Text& t) {
    const engine::Application* app = t.GetNode().App();
    // Empty text takes no height at all. Without an application there are no font metrics, so one
    // line of 1.4 times the font size is assumed: size 40 gives 56, however long the text is.
    if (!app || t.text.empty()) return t.text.empty() ? 0.0f : t.fontSize * 1.4f;
    return t.PreferredHeight(app->TextMetrics(t.bold));
}

// A vertical layout that stacks the node's children again whenever their
// heights change (a list, a block whose texts are measured after it is built).
Decl::Setup ColumnLayout(float padding, float spacing) {
    // The two numbers are captured by value because the setup runs on the node after this function
    // has returned.
    return [padding, spacing](Node& n) {
        auto& layout = n.AddComponent<engine::VerticalLayout>();
        layout.paddingTop = layout.paddingBottom = layout.paddingLeft = layout.paddingRight = padding;
        layout.spacing = spacing;
    };
}

// Points `out` at the built node, or at its component of that type.
Decl::Setup Into(Node*& out) {
    // Holds a reference to the caller's pointer, so that pointer must still exist when the tree is
    // built. The callers here keep it in a local struct and build before they return.
    return [&out](Node& n) { out = &n; };
}
// Node pointers take the plain overload above; other pointer types come here. The component is
// looked up at the moment the setup runs, so this has to follow the setup that adds it, as with
// the picture holder's Image.
template <class T>
Decl::Setup Into(T*& out) {
    return [&out](Node& n) { out = n.GetComponent<T>(); };
}

// A piece added at run time, placed into its list's width.
Node& BuildInto(Node& list, const Decl& decl) { return engine::layout::Build(list, decl, {0, 0, list.rect.w, 0}); }

// A dim full-screen window with a rounded card: a coloured header, a list of
// names and a hint to tap on. The window takes every tap.
Decl NameWindow(std::string name, const std::string& title, engine::Handle<Node>& window,
                engine::Handle<Node>& content) {
    // The window starts inactive but is bound at once, so it can be filled before it is shown. The
    // handle for content is the Names column, whose layout stacks each label added to it.
    return Stack(std::move(name)).Fill().Active(false).With(windowkit::Cover()).Bind(window).Children({
        widgets::Panel("Card").Size(920, 1120).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
            Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                windowkit::TitleTab("Header", title, theme::Margin, 760),
                Box("List").Fill().Padding(0, theme::Gap).Children({
                    Column("Names").Fill().Bind(content).With(ColumnLayout(0, theme::Gap)),
                }),
                Label("Hint", "タップしてつぎへ", kHint).Height(Px(60)),
            }),
        }),
    });
}

// Takes the whole view because it binds four handles: the window and its three buttons. Unlike the
// name windows it carries no hint to tap on; the choice is made with the buttons.
Decl ReviewWindow(ResultView& v) {
    const TextStyle title{theme::TypeQuestion, theme::Ink, true, HAlign::Center, VAlign::Middle};
    const TextStyle body{theme::TypeLabel, theme::Ink, false, HAlign::Center, VAlign::Middle};
    return Stack("ReviewWindow").Fill().Active(false).With(windowkit::Cover()).Bind(v.reviewWindow).Children({
        widgets::Panel("Card").Size(920, 1040).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
            Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                Label("Title", "ゲームを楽しんでいますか？", title).Height(Px(120)),
                Label("Message",
                      "よろしければ、ストアでレビューをお願いします。いただいた声は、これからの問題づくりに役立てます。",
                      body)
                    .Height(Px(260)).Padding(theme::Gap, 0),
                widgets::ActionButton("Review", "レビューする", true, theme::TypeQuestion).Bind(v.reviewButton),
                widgets::ActionButton("Close", "あとで", false, theme::TypeQuestion).Bind(v.closeButton),
                widgets::ActionButton("NeverShow", "今後は表示しない", false, theme::TypeChoice)
                    .Height(Px(theme::TapHeight)).Width(Px(620)).AnchorX(Align::Center).Bind(v.neverShowButton),
            }),
        }),
    });
}

// The tracks find their targets by the child names "Picture" and "Mask", so these must match the
// names given to the two pictures under "Outcome" in Build.
engine::Animator::State ClearState() {
    // The banner pops in while its mask flashes out.
    engine::Animator::State s;
    s.name = "Clear";
    s.duration = 0.6f;
    // The picture starts a quarter too large, shrinks past its size to 0.95 at 0.25 s and settles
    // at 1.0 at 0.4 s. The last 0.2 s of the state belong to the mask alone.
    s.tracks.push_back({"Picture", engine::Animator::Property::Scale, {{0.0f, 1.25f}, {0.25f, 0.95f}, {0.4f, 1.0f}}});
    // The mask ends fully transparent, so the scale of 1.5 it is left with by the next track does
    // not show.
    s.tracks.push_back({"Mask", engine::Animator::Property::ImageAlpha, {{0.0f, 0.9f}, {0.6f, 0.0f}}});
    s.tracks.push_back({"Mask", engine::Animator::Property::Scale, {{0.0f, 1.0f}, {0.6f, 1.5f}}});
    return s;
}

// The scroll markers sit in gutters above and below the list, outside what
// scrolls, so they never cover an answer or a picture (bounce included).
constexpr float kArrowGutter = 76;
constexpr float kArrowHeight = 52;
// Arrow and bounce together must fit the gutter: 52 + 12 = 64 of its 76, which leaves 12 spare.
// Raise either number and the gutter has to be checked again.
constexpr float kBounce = 12;

engine::Animator::State BounceState() {
    engine::Animator::State s;
    s.name = "Bounce";
    s.duration = 1.0f;
    s.loop = true;
    // The empty name stands for the animator's own node, so both arrows move together. The first
    // and last keys are equal, which lets the loop repeat without a jump.
    s.tracks.push_back({"", engine::Animator::Property::PosY, {{0.0f, 0.0f}, {0.5f, kBounce}, {1.0f, 0.0f}}});
    return s;
}

Decl Arrow(std::string name, const char* glyph, Align y) {
    // The bounce moves both arrows downwards by up to 12, so the upper one needs that room below
    // it. It rests from 64 to 12 above the list and at the lowest point just touches the edge. The
    // lower one rests right at the list's bottom edge and moves away from it, reaching 64 below.
    const float away = y == Align::Start ? -(kArrowHeight + kBounce) : kArrowHeight;
    return Label(std::move(name), glyph, {theme::TypeLabel, theme::Wood, true, HAlign::Center, VAlign::Middle})
        .Size(120, kArrowHeight)
        .Anchor(Align::Center, y)
        .Offset(0, away);
}

}  // namespace

void ResultView::Build(Node& root, ResultView& v) {
    // Without an application the three outcome pictures stay null, and the rest of the tree is
    // still declared and built.
    if (engine::Application* app = root.App()) {
        v.timeupImage = app->Res().LoadTexture("Result/TimeUp");
        v.clearImage = app->Res().LoadTexture("Result/Clear");
        v.perfectImage = app->Res().LoadTexture("Result/Perfect");
    }
    // "TotalNumber" is the row for this play's score and "TotalScore" the one for the running
    // total. Five slots hold up to 99999 and seven up to 9999999, matching the controller's
    // highest digit places of 10000 and 1000000.
    Decl score = widgets::DigitRow("TotalNumber", 5, 72, 100);
    Decl total = widgets::DigitRow("TotalScore", 7, 72, 100);
    // The slots must be bound before the rows are moved into the tree below, since the local
    // declarations are not usable after that.
    widgets::BindSlots(score, v.totalCounter);
    widgets::BindSlots(total, v.scoreCounter);

    // The outcome picture and its mask are built alike, so they cover the same area and the mask's
    // flash fits the picture. Neither takes taps.
    auto picture = [](std::string name) {
        return Box(std::move(name)).Fill().With([](Node& n) {
            auto& image = n.AddComponent<engine::Image>(theme::Surface);
            image.preserveAspect = true;
            image.raycastTarget = false;
        });
    };

    // The children run from back to front: background, content, toast, the windows, the particles
    // and last the dialog, which can therefore open over everything else.
    Decl screen = Stack("Canvas").Bind(v.canvas).Children({
        Box("Background").Fill().With(widgets::Paint(theme::Background)),
        Column("Content").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
            widgets::Panel("Header", theme::Wood).Height(Px(500)).Children({
                Column("Rows").Fill().Padding(40, 24).Spacing(12).Children({
                    Stack("Outcome").Height(Px(220)).Children({
                        picture("Picture").Bind(v.resultImage),
                        picture("Mask").Bind(v.resultMaskImage),
                    }).With([](Node& n) { n.AddComponent<engine::Animator>().AddState(ClearState()); })
                        .Bind(v.resultAnimator),
                    Row("ScoreRow").Height(Px(100)).Children({
                        Label("ScoreLabel", "今回のスコア", kCaption).Width(Px(330)),
                        // Both numbers end at the panel's right edge, so their last digits
                        // line up although the rows hold 5 and 7 slots.
                        Box("Gap").Width(Grow()),
                        std::move(score).AnchorY(Align::Center),
                    }),
                    Row("TotalRow").Height(Px(100)).Children({
                        Label("TotalLabel", "累計スコア", kCaption).Width(Px(330)),
                        Box("Gap").Width(Grow()),
                        std::move(total).AnchorY(Align::Center),
                    }),
                }),
            }),
            Stack("List").Fill().Padding(0, kArrowGutter).Children({
                Stack("Viewport").Fill().With([](Node& n) {
                    // Children are made first, so the content is there to point at.
                    n.AddComponent<engine::ScrollView>().content = n.Child("ScrollContent");
                })
                    .Bind(v.scrollRect)
                    .Children({
                        Box("ScrollContent").Height(Px(0)).Anchor(Align::Fill, Align::Start)
                            .With(ColumnLayout(0, theme::Gap))
                            .Bind(v.scrollContent),
                    }),
                Stack("Triangles").Fill().Children({
                    Arrow("Up", "▲", Align::Start),
                    Arrow("Down", "▼", Align::End),
                }).With([](Node& n) {
                    auto& animator = n.AddComponent<engine::Animator>();
                    animator.AddState(BounceState());
                    // The arrows' loop is the default state here, while the outcome's animator is
                    // given none, so "Clear" waits for a caller to play it.
                    animator.SetDefaultState("Bounce");
                    n.AddComponent<ScrollHint>();
                }).Bind(v.triangles),
            }),
            Row("BottomBar").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap).Children({
                Box("RegistrationButtonParent").Fill().Bind(v.registrationButtonParent).Children({
                    widgets::ActionButton("RegistrationButton", "ランキングに登録", false, theme::TypeQuestion)
                        .Fill().Bind(v.registrationButton),
                }),
                widgets::ActionButton("NextButton", "つぎへ", true, theme::TypeQuestion).Width(Px(400))
                    .Bind(v.nextButton),
            }),
        }),
        // A short note for a tap whose effect happens outside the game (a search).
        widgets::Panel("Toast", theme::WoodDark).Size(900, 110).Anchor(Align::Center, Align::End)
            .Offset(0, -(theme::Margin + theme::ButtonHeight + theme::Gap)).Active(false).Bind(v.toast).Children({
                Label("Text", "", {theme::TypeLabel, theme::OnDark, true, HAlign::Center, VAlign::Middle}).Fill()
                    .Padding(24, 0).With([](Node& n) { n.GetComponent<engine::Text>()->shrinkToFit = true; })
                    .Bind(v.toastText),
            }),
        NameWindow("TitleNameWindow", "新しい称号を獲得！", v.titleNameWindow, v.titleScrollContent),
        NameWindow("AchievementNameWindow", "実績を達成！", v.achievementNameWindow, v.achievementScrollContent),
        ReviewWindow(v),
        Box("NewRecordParticle").Size(10, 10).Anchor(Align::Center, Align::Start).Offset(0, 520).With([](Node& n) {
            auto& p = n.AddComponent<engine::Particles>();
            p.color = theme::Gold;
            p.count = 48;
            p.lifetime = 1.2f;
            p.sizeMin = 14;
            p.sizeMax = 28;
            p.speedMin = 300;
            p.speedMax = 800;
            p.gravity = 600;
        }).Bind(v.newRecordParticle),
        RankingDialog::Declare("Dialog").Bind(v.dialog),
    });
    // The handles are bound while this call builds the tree, so nothing may use them earlier.
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

// The returned pointers refer to nodes owned by the tree and last as long as the block stays in
// the list. The texts start empty, and the picture and remarks start hidden, so a question without
// either needs no further call for them.
ResultView::QuestionBlock ResultView::AddQuestionBlock(Node& content, int number) {
    QuestionBlock b;
    // The block's column layouts stack their children again as texts, the
    // picture and the answers give them their heights.
    BuildInto(content, widgets::Panel("Question" + std::to_string(number))
                           .Padding(kBlockPadding)
                           .With(ColumnLayout(kBlockPadding, 20))
                           .With(Into(b.root))
                           .Children({
        Row("Header").Height(Px(64)).Children({
            Label("Number", "第" + std::to_string(number) + "問",
                  {theme::TypeLabel, theme::Wood, true, HAlign::Left, VAlign::Middle}).Fill(),
            Label("Judge", "", {theme::TypeQuestion, theme::Correct, true, HAlign::Right, VAlign::Middle})
                .Width(Px(340)).With(Into(b.judgeMark)),
        }),
        Label("QuestionText", "", kQuestion).With(Into(b.question)),
        Box("PictureHolder").Active(false).With([](Node& n) {
            // The Image is added before the Into that looks it up; the other way round, the
            // block's picture pointer would be null.
            auto& image = n.AddComponent<engine::Image>(theme::Surface);
            image.preserveAspect = true;
            image.raycastTarget = false;
        }).With(Into(b.pictureHolder)).With(Into(b.picture)),
        Box("Answers").With(ColumnLayout(0, 16)).With(Into(b.answers)),
        widgets::Panel("Remarks", theme::SurfaceAlt).Padding(kRowPadding).Active(false)
            .With(ColumnLayout(kRowPadding, 8)).With(Into(b.remarksBox)).Children({
            Label("Caption", "解説", {theme::TypeSmall, theme::Wood, true, HAlign::Left, VAlign::Middle})
                .Height(Px(44)),
            Label("Text", "", kRemarks).With(Into(b.remarks)),
        }),
    }));
    return b;
}

void ResultView::SetQuestion(QuestionBlock& b, const std::string& text) {
    b.question->text = text;
    // Measured after the text is assigned, as the height comes from the label's current text and
    // width. The block's layout then moves the pieces below.
    b.question->GetNode().rect.h = MeasuredHeight(*b.question);
}

void ResultView::SetPicture(QuestionBlock& b, std::shared_ptr<engine::Texture> picture) {
    // A missing or zero-sized picture hides the holder, which also keeps the divisions below from
    // dividing by zero. The old sprite is dropped so that a reused block does not hold on to it.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        b.picture->SetSprite(nullptr);
        b.pictureHolder->SetActive(false);
        return;
    }
    // One scale for both sides, so the picture keeps its shape: as wide as the
    // block allows, no taller than kPictureMaxHeight.
    Node& holder = *b.pictureHolder;
    const float w = static_cast<float>(picture->Width());
    const float h = static_cast<float>(picture->Height());
    // In a holder 900 wide, an 1800 x 900 picture gets min(0.5, 0.51) = 0.5 and is 450 high; a 600
    // x 800 one gets min(1.5, 0.575) and is 460 high. Small pictures are enlarged: 300 x 100
    // becomes 900 x 300.
    const float scale = std::min(holder.rect.w / w, kPictureMaxHeight / h);
    holder.rect.h = h * scale;
    // The picture is moved away here, so its size has to be read before this line.
    b.picture->SetSprite(std::move(picture));
    holder.SetActive(true);
}

void ResultView::SetRemarks(QuestionBlock& b, const std::string& text, bool showReadings) {
    // Markup stays on even when the readings are not drawn; showRuby alone decides that. Both are
    // set before the height is measured, so the measurement sees the label as it will be drawn.
    b.remarks->rubyMarkup = true;
    b.remarks->showRuby = showReadings;
    b.remarks->text = text;
    b.remarks->GetNode().rect.h = MeasuredHeight(*b.remarks);
    // Hides the whole box, since an empty text would otherwise leave its caption standing alone.
    b.remarksBox->SetActive(!text.empty());
}

void ResultView::SetJudgement(QuestionBlock& b, bool correct) {
    b.judgeMark->text = correct ? "○ 正解" : "× 不正解";
    b.judgeMark->color = correct ? theme::Correct : theme::Wrong;
}

// The button is made without an action and the mark is showing; the caller attaches the tap and
// switches the mark through the returned pointers. The text is given at build time, so the row can
// be measured straight away.
ResultView::AnswerRow ResultView::AddAnswerRow(Node& answers, const std::string& text) {
    AnswerRow r;
    // The name takes the count of rows already present, so answers are numbered from 0, while
    // question blocks count from 1.
    Node& row = BuildInto(answers, Row("Answer" + std::to_string(answers.Children().size()))
                                       .Height(Px(theme::TapHeight))
                                       .Padding(kRowPadding, 0)
                                       .Spacing(kRowPadding)
                                       .With(widgets::PanelFace(theme::SurfaceAlt))
                                       .With(widgets::OnTap(nullptr))
                                       .With(Into(r.root))
                                       .With(Into(r.button))
                                       .Children({
        Label("Mark", "○", {theme::TypeQuestion, theme::Correct, true, HAlign::Center, VAlign::Middle})
            .Width(Px(kMarkWidth)).With(Into(r.mark)),
        Label("Label", text, kAnswer).Width(Grow()).With(Into(r.label)),
        Label("Search", "検索 ›", {theme::TypeSmall, theme::Calm, true, HAlign::Right, VAlign::Middle})
            .Width(Px(kSearchWidth)),
    }));
    // A long answer wraps: the row and its pieces grow to hold it.
    const float h = std::max(theme::TapHeight, MeasuredHeight(*r.label) + kRowPadding * 2);
    // TapHeight is the least a row can be. A label 200 high needs 200 + 2 * 20 = 240, and the row
    // takes whichever is larger.
    row.rect.h = h;
    // A row has no layout component that would resize its pieces afterwards, so each gets the new
    // height here. Their texts are centred vertically and so stay level with each other in a tall
    // row.
    for (const auto& piece : row.Children()) piece->rect.h = h;
    return r;
}

// Adds the row as the list's last child, so it has to be called after the last question block.
void ResultView::AddListEnd(Node& content) {
    // The hint closes the list; "つぎへ" is the bottom bar's, always in reach.
    BuildInto(content, Column("ListEnd").Height(Px(100)).Children({
        Label("Hint", "答えをタップすると、ウェブで検索できます", kHint).Height(Px(60)),
    }));
}

// Returns the panel, not the text inside it. The height is fixed at 110 and the name is not
// measured, so unlike an answer row it does not grow with a long text.
Node& ResultView::AddNameLabel(Node& content, const std::string& text) {
    return BuildInto(content, widgets::Panel("Name", theme::SurfaceAlt).Height(Px(110)).Children({
        Label("Text", text, {theme::TypeChoice, theme::Ink, true, HAlign::Center, VAlign::Middle}).Fill().Padding(24, 0),
    }));
}

}  // namespace zanbel
