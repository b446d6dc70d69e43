/*
 * Declares the node trees of the item window, the use confirmation, the item-got popup and one
 * prize wheel sector, and wires their components. Each builder returns a Decl whose setups run
 * later, on the real nodes. Setups of inner nodes store references in a shared parts struct, and
 * the setup of the outer node then adds the main component and copies those references into it.
 * This needs the inner setups to run before the outer one. The window and both popups start
 * inactive, and their contents are filled in by the components' own methods.
 */
#include "items/ItemViews.h"

#include <array>
#include <memory>

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/assets/Resources.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "items/ItemContainer.h"
#include "items/ItemGetPopup.h"
#include "engine/ui/Text.h"
#include "items/ItemInfoPanel.h"
#include "items/ItemUsePopup.h"
#include "items/ItemViewSetting.h"
#include "items/ItemWindow.h"
#include "app/NumberImage.h"
#include "app/NumberImageSetting.h"

namespace zanbel::itemviews {

using namespace engine::layout;
using engine::Node;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

const TextStyle kHeading{theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle};
const TextStyle kSmall{theme::TypeSmall, theme::InkSoft, true, HAlign::Right, VAlign::Middle};

// Null for a node without an application; callers then skip loading and leave their pictures
// unset.
engine::Resources* Res(Node& n) { return n.App() ? &n.App()->Res() : nullptr; }

// A picture part whose sprite the code sets later.
Decl::Setup Slot(bool preserveAspect = true) {
    return [preserveAspect](Node& n) {
        auto& image = n.AddComponent<engine::Image>();
        // These pictures are decoration and must not take taps meant for something else.
        image.raycastTarget = false;
        image.preserveAspect = preserveAspect;
    };
}

// A dim cover that takes every tap, under a popup's panel.
Decl Backdrop() { return Box("Backdrop").Fill().With(widgets::Paint(theme::Dim, true)); }

// A popup or window of the item screens: the whole fades in, the panel rises.
Decl PopupPanel(float w, float h) {
    return widgets::Panel("Panel").Size(w, h).Anchor(Align::Center, Align::Center).With(windowkit::Rise());
}

// A NumberImage drawing into `slots` pictures under its node.
Decl DigitPictures(std::string name, int slots, float w, float h) {
    Decl d = Box(std::move(name)).Size(w, h);
    // The pictures are named by position, No0, No1 and so on. They may stretch, since Slot(false)
    // drops the aspect ratio.
    for (int i = 0; i < slots; ++i) d.Child(Box("No" + std::to_string(i)).Size(60, 84).With(Slot(false)));
    return d.With([](Node& n) {
        auto& number = n.AddComponent<NumberImage>();
        if (auto* res = Res(n)) number._resources = NumberImageSetting::Load(*res, "Digits/Item");
    });
}

// References gathered while one row is set up. The setups capture the shared pointer by value, so
// the struct outlives the call to ItemRow.
struct RowParts {
    engine::Ref<engine::Button> use;
    engine::Ref<engine::Image> useImage, icon, name;
    engine::Ref<Node> pocessing, remaining;
};

// Builds the row of one type. The node name, such as "Item3", is what ItemWindowDecl later
// searches for, so the two must change together.
Decl ItemRow(int type, std::shared_ptr<RowParts> parts) {
    const auto t = static_cast<ItemData::ItemType>(type);
    return widgets::Panel("Item" + std::to_string(type), theme::SurfaceAlt)
        .Height(Px(190))
        .Children({
            Row("Content").Fill().Padding(20, 16).Spacing(theme::Gap).Children({
                Box("Icon").Size(150, 150).AnchorY(Align::Center).With(Slot()).With([parts](Node& n) {
                    parts->icon = n.GetComponent<engine::Image>();
                }),
                Column("Info").Width(Grow()).Spacing(6).Children({
                    Box("Name").Height(Px(72)).With(Slot()).With([parts](Node& n) {
                        parts->name = n.GetComponent<engine::Image>();
                    }),
                    Row("Numbers").Height(Px(80)).Spacing(8).Children({
                        Label("HeldLabel", "所持", kSmall).Width(Px(80)),
                        Box("Pocessing").Width(Px(120)).With([parts](Node& n) { parts->pocessing = &n; }),
                        Label("PlaysLabel", "のこり", kSmall).Width(Px(100)),
                        Box("Remaining").Width(Px(140)).With([parts](Node& n) { parts->remaining = &n; }),
                    }),
                }),
                Stack("UseButton").Size(240, 120).AnchorY(Align::Center).With([](Node& n) {
                    // Image and button are added in a setup of their own, which has to come before
                    // the next one that fetches them.
                    n.AddComponent<engine::Image>();
                    n.AddComponent<engine::Button>();
                }).With([parts](Node& n) {
                    parts->use = n.GetComponent<engine::Button>();
                    parts->useImage = n.GetComponent<engine::Image>();
                }),
            }),
        })
        .With([parts, t](Node& n) {
            // Only the view side is wired here. The record and the two callbacks stay empty until
            // ItemContainer::Initialize is given them.
            auto& row = n.AddComponent<ItemContainer>();
            row.useButton = parts->use;
            row.useButtonImage = parts->useImage;
            row.pocessingNumberParent = parts->pocessing;
            row.remainingNumberParent = parts->remaining;
            if (auto* res = Res(n)) {
                row.usable = res->LoadTexture("Items/UseButton");
                row.unusable = res->LoadTexture("Items/UseButtonOff");
                const auto setting = ItemViewSetting::Load(*res);
                // The icon and name depend on the type alone, so they are set once here and need
                // no later refresh.
                if (const auto* e = setting->GetSetting(t)) {
                    if (engine::Image* icon = parts->icon) icon->SetSprite(e->Icon);
                    if (engine::Image* name = parts->name) name->SetSprite(e->Name);
                }
            }
            // The listener keeps a reference to the component, so the row must live as long as its
            // button, which sits below the same node.
            if (engine::Button* use = parts->use) use->onClick.AddListener([&row] { row.OnClickUseButton(); });
        });
}

// The same hand-over as RowParts, for the confirmation popup.
struct UseParts {
    engine::Ref<engine::Image> icon, message;
    engine::Ref<engine::Button> yes, no;
};

// The confirmation shown inside the item window. It has a backdrop of its own, so while it is open
// the rows behind it cannot be tapped.
Decl UsePopupDecl() {
    auto parts = std::make_shared<UseParts>();
    return Stack("ItemUsePopup")
        .Fill()
        .Active(false)
        .With(windowkit::Fade())
        .Children({
            Backdrop(),
            PopupPanel(920, 840).Children({
                Column("Content").Fill().Padding(40, 48).Spacing(theme::Gap).Children({
                    Label("Question", "このアイテムをつかいますか？", {theme::TypeQuestion, theme::Ink, true, HAlign::Center, VAlign::Middle})
                        .Height(Px(90)),
                    Box("Icon").Height(Px(200)).With(Slot()).With([parts](Node& n) {
                        parts->icon = n.GetComponent<engine::Image>();
                    }),
                    Box("MessageArea").Height(Px(170)).Children({
                        Box("Message").Fill().With(Slot(false)).With([parts](Node& n) {
                            parts->message = n.GetComponent<engine::Image>();
                        }),
                    }),
                    Row("Answers").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap * 2).Children({
                        widgets::ActionButton("No", "いいえ", false).Width(Grow()).With([parts](Node& n) { parts->no = n.GetComponent<engine::Button>(); }),
                        widgets::ActionButton("Yes", "はい").Width(Grow()).With([parts](Node& n) { parts->yes = n.GetComponent<engine::Button>(); }),
                    }),
                }),
            }),
        })
        .With([parts](Node& n) {
            auto& popup = n.AddComponent<ItemUsePopup>();
            popup.iconImage = parts->icon;
            popup.itemEffectMessage = parts->message;
            if (auto* res = Res(n)) {
                // Three pictures are enough for six types, because a Plus type shows the message
                // of its base type.
                popup.decreaseDifficultyMessage = res->LoadTexture("Items/Message/DecreaseDifficulty");
                popup.decreaseChoicesMessage = res->LoadTexture("Items/Message/DecreaseChoices");
                popup.slowTimeSpeedMessage = res->LoadTexture("Items/Message/SlowTimeSpeed");
            }
            // Both answers go to the popup component, which holds the use callback and closes the
            // popup itself. The listeners refer to the component, so it must outlive the buttons.
            if (engine::Button* b = parts->yes) b->onClick.AddListener([&popup] { popup.OnClickYesButton(); });
            if (engine::Button* b = parts->no) b->onClick.AddListener([&popup] { popup.OnClickNoButton(); });
        });
}

}  // namespace

// Builds the whole window with one row per type. The caller's handle is bound to the close button,
// and what closing does is left to the caller.
Decl ItemWindowDecl(engine::Handle<engine::Button>& close) {
    // Shared with the row setups. The window's own setup uses this array just for its length and
    // finds the rows by node name.
    std::array<std::shared_ptr<RowParts>, ItemData::ItemTypeCount> rows;
    Decl list = Column("Rows").Height(Fit()).Spacing(16);
    // Rows are added in type order, so the position on screen, the node name and the type id
    // agree.
    for (int t = 0; t < ItemData::ItemTypeCount; ++t) {
        rows[static_cast<std::size_t>(t)] = std::make_shared<RowParts>();
        list.Child(ItemRow(t, rows[static_cast<std::size_t>(t)]));
    }
    // The confirmation popup is the last child, so it lies in front of the window's panel.
    return Stack("ItemWindow")
        .Fill()
        .Active(false)
        .With(windowkit::Fade())
        .Children({
            Backdrop(),
            PopupPanel(1030, 1640).Children({
                Column("Content").Fill().Padding(32, 32).Spacing(theme::Gap).Children({
                    windowkit::TitleTab("Heading", "アイテム", 32),
                    std::move(list),
                    Box("Spacer").Height(Grow()),
                    windowkit::CloseButton("ItemCloseButton")
                        .Bind(close),
                }),
            }),
            UsePopupDecl(),
        })
        .With([rows](Node& n) {
            auto& window = n.AddComponent<ItemWindow>();
            // Slot t receives the row of type t, so this order must follow ItemType; otherwise a
            // container would be handed the row of another item.
            engine::Ref<ItemContainer>* slots[] = {&window.itemContainer01, &window.itemContainer02,
                                                   &window.itemContainer03, &window.itemContainer04,
                                                   &window.itemContainer05, &window.itemContainer06};
            // The path repeats the names given to the nodes above. After a rename the list is
            // null, the loop ends at once and all six containers stay empty.
            Node* list = n.Find("Panel/Content/Rows");
            for (std::size_t t = 0; list && t < rows.size(); ++t)
                if (Node* row = list->Child("Item" + std::to_string(t))) *slots[t] = row->GetComponent<ItemContainer>();
            // Found by the name that UsePopupDecl gives its root.
            if (Node* popup = n.Child("ItemUsePopup")) window.itemUsePopup = popup->GetComponent<ItemUsePopup>();
            if (auto* res = Res(n)) {
                // The array index is the digit itself, so numberSprites[7] holds the picture
                // "no7".
                for (int d = 0; d <= 9; ++d)
                    window.numberSprites[static_cast<std::size_t>(d)] =
                        res->LoadTexture("Digits/White1/no" + std::to_string(d));
                window.unusedSprite = res->LoadTexture("Items/Unused");
            }
        });
}

// Builds the popup for a won item. Icon, name and count start empty and are filled by ItemGetPopup
// when it opens; the caller gets the OK button through its handle.
Decl ItemGetPopupDecl(engine::Handle<engine::Button>& close) {
    struct Parts {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> name;
        engine::Ref<NumberImage> number;
        std::vector<engine::Ref<engine::Particles>> confetti;
    };
    auto parts = std::make_shared<Parts>();
    // One emitter is made per colour, so adding an entry here adds a burst.
    const engine::Color colours[] = {theme::Gold, theme::Correct, theme::Calm, theme::AccentLight,
                                     engine::Color::Rgb(0x66BB6A)};
    // Declared apart from the panel and added after it, so the pieces fly in front of the panel.
    Decl confetti = Box("Confetti").Size(40, 40).AnchorX(Align::Center).Offset(0, 160);
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        // Copied because the colour array is local and the setup can run after this function has
        // returned.
        const engine::Color c = colours[i];
        confetti.Child(Box("Burst" + std::to_string(i)).Fill().With([parts, c](Node& n) {
            auto& p = n.AddComponent<engine::Particles>();
            p.color = c;
            // With five colours, one burst from each emitter makes 5 x 28 = 140 pieces.
            p.count = 28;
            p.lifetime = 1.8f;
            p.speedMin = 500.0f;
            p.speedMax = 1300.0f;
            p.sizeMin = 14.0f;
            p.sizeMax = 28.0f;
            p.gravity = 1400.0f;
            parts->confetti.push_back(&p);
        }));
    }
    return Stack("ItemGetPopup")
        .Fill()
        .Active(false)
        .With(windowkit::Fade())
        .Children({
            Backdrop(),
            PopupPanel(860, 900).Children({
                Column("Content").Fill().Padding(40, 48).Spacing(theme::Gap).Children({
                    Label("Heading", "アイテムゲット！", {theme::TypeTitle, theme::Accent, true, HAlign::Center, VAlign::Middle})
                        .Height(Px(110)),
                    Box("Icon").Height(Px(240)).With(Slot()).With([parts](Node& n) {
                        parts->icon = n.GetComponent<engine::Image>();
                    }),
                    Label("ItemName", "", {theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle})
                        .Height(Px(100)).With([parts](Node& n) {
                            parts->name = n.GetComponent<engine::Text>();
                            // Display names differ in length, so a long one is made smaller to fit
                            // the line. The reference is used without a test, which relies on
                            // Label having put a Text on this node.
                            parts->name->shrinkToFit = true;
                        }),
                    Row("Count").Height(Px(100)).Justify(Align::Center).Spacing(8).Children({
                        Label("Times", "×", {theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle}).Size(80, 100),
                        DigitPictures("Number", 3, 120, 100).With([parts](Node& n) {
                            // Three digit pictures have room for counts up to 999.
                            parts->number = n.GetComponent<NumberImage>();
                        }),
                    }),
                    Box("Spacer").Height(Grow()),
                    widgets::ActionButton("Close", "OK").Width(Px(520)).AnchorX(Align::Center).Bind(close),
                }),
            }),
            std::move(confetti),
        })
        .With([parts](Node& n) {
            auto& popup = n.AddComponent<ItemGetPopup>();
            popup.iconImage = parts->icon;
            popup.itemName = parts->name;
            popup._numberRemaining = parts->number;
            // This copies the list, so the burst setups must have run by now; references added
            // later would not reach the popup.
            popup._particleConfetti = parts->confetti;
            // Without an application or a clip cache the fanfare stays empty and the popup is
            // otherwise complete.
            if (n.App())
                if (auto* clips = n.App()->TryService<engine::ClipCache>())
                    popup.audioClips.fanfareSE = clips->Load("Sounds/SE/Fanfare");
        });
}

// Builds one sector, with most measures as fractions of its size. At size 200 the icon box is 124
// square and 16 below the top, and the count row is 160 wide and 12 above the bottom. The row's
// height of 64 does not scale.
Decl SectorPanelDecl(std::string name, float size) {
    struct Parts {
        engine::Ref<engine::Image> plate, icon;
        engine::Ref<NumberImage> number;
        engine::Ref<Node> moreThanOne;
    };
    auto parts = std::make_shared<Parts>();
    return Stack(std::move(name))
        .Size(size, size)
        .Children({
            Box("Plate").Fill().With(Slot()).With([parts](Node& n) { parts->plate = n.GetComponent<engine::Image>(); }),
            Box("Icon").Size(size * 0.62f, size * 0.62f).Anchor(Align::Center, Align::Start).Offset(0, size * 0.08f)
                .With(Slot()).With([parts](Node& n) { parts->icon = n.GetComponent<engine::Image>(); }),
            Row("Count").Size(size * 0.8f, 64).Anchor(Align::Center, Align::End).Offset(0, -size * 0.06f)
                .Justify(Align::Center)
                .Children({
                    Label("Times", "×", {theme::TypeLabel, theme::Ink, true, HAlign::Center, VAlign::Middle}).Size(40, 64),
                    DigitPictures("Number", 2, 80, 64).With([parts](Node& n) {
                        // Brings the 60 by 84 digit pictures down to 42 by 58.8, within the row's
                        // height of 64.
                        n.scale = 0.7f;
                        parts->number = n.GetComponent<NumberImage>();
                    }),
                })
                .With([parts](Node& n) { parts->moreThanOne = &n; }),
        })
        .With([parts](Node& n) {
            // Name, information and remaining plays are left unset, and SetView passes over them.
            auto& panel = n.AddComponent<ItemInfoPanel>();
            panel._shadowSprite = true;
            // Without this setting SetView finds no entry and draws nothing.
            if (auto* res = Res(n)) panel._itemSetting = ItemViewSetting::Load(*res);
            // SetView changes only the sprite of the plate, so it keeps filling the sector.
            panel._imageSector = parts->plate;
            // SetView gives the icon its picture's own size, so the icon box above then decides
            // only where the centre lies.
            panel._imageIcon = parts->icon;
            panel._numbertNum = parts->number;
            // The whole row is switched, so the "×" disappears together with the digits for a
            // single piece.
            panel._layoutItemNumberMoreThanOne = parts->moreThanOne;
        });
}

}  // namespace zanbel::itemviews
