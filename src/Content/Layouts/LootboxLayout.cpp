/*
 * Builds the hidden screen on which a box opens and gives up its cards, and the keyframe clips
 * that move it. BuildLootboxReveal adds the elements under the caller's parent and returns raw
 * pointers to those the caller needs later. LootboxClips doesn't take these pointers: its tracks
 * find elements by name paths that start below the panel, so names and nesting in the two
 * functions must agree. The clips also lean on each other, since Open, Claim and End start from
 * values that an earlier clip leaves behind, and Show puts them back for the next box.
 */
#include "Content/Layouts/LootboxLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;
using Engine::Tween::Ease;

namespace {

// Fills in the header of a clip; tracks and events are added by the caller. Clips play once unless
// `loop` is passed, as it is for the idle clip.
UiAnimationClip Clip(const char* name, float length, bool loop = false)
{
    UiAnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
}

// Side of the square stage. Centred computes its offsets from it, so it has to stay the size that
// BuildLootboxReveal gives the "Stage" element.
constexpr float StageSize = 900;
// The card widget's own size times this is the revealed card's.
constexpr float RevealedCardScale = 2;
// Enlarges the whole row of claimed cards through its local scale, so the cards in it keep their
// own size.
constexpr float ClaimedRowScale = 1.5f;
// How many times the background tile repeats across the panel's width and down its height.
constexpr float TilesAcross = 6;
constexpr float TilesDown = 11;

// An element of `size` at the middle of the stage.
template <class T>
T& Centred(Element& stage, const char* name, float width, float height)
{
    // The offsets are half of the space left over: the 460 wide box gets left = (900 - 460) / 2 =
    // 220. An element as large as the stage gets 0, and a larger one would get a negative offset
    // and stick out evenly on both sides.
    auto& element = stage.Add<T>(name);
    element.style.position = Position::Absolute;
    element.style.left = Px((StageSize - width) / 2);
    element.style.top = Px((StageSize - height) / 2);
    element.style.width = Px(width);
    element.style.height = Px(height);
    // Stage pictures don't take presses, which are meant for the tap area.
    element.pickingMode = PickingMode::Ignore;
    return element;
}

Image& Picture(Element& stage, const char* name, float size, const char* sprite)
{
    auto& image = Centred<Image>(stage, name, size, size);
    // A name the library doesn't know leaves the image without this sprite, and the rest of the
    // screen is still built.
    if (const auto found = Sprites::FindSprite(sprite))
        image.sprite = *found;
    image.scaleMode = ScaleMode::StretchToFill;
    return image;
}

// Makes a centred label with empty text; the caller fills it in through the returned pointers for
// each card.
Label& Text(Element& parent, const char* name, float size)
{
    auto& label = AddText(parent, "", name, size, Color::White());
    label.style.textAlign = TextAlign::Center;
    return label;
}

} // namespace

LootboxRevealElements BuildLootboxReveal(Element& parent)
{
    LootboxRevealElements e;
    auto& panel = parent.Add<Element>("LootboxPanel");
    FillParent(panel);
    panel.style.backgroundColor = Color{0.07f, 0.1f, 0.22f, 1};
    panel.style.alignItems = Align::Center;
    panel.style.direction = Direction::RightToLeft;
    panel.style.overflow = Overflow::Hidden;
    // Starts hidden. None of the clips touches the panel's own display, so the code that plays
    // them has to show and hide it.
    panel.style.display = Display::None;
    e.panel = &panel;

    auto& background = panel.Add<Image>("LootboxBackground");
    FillParent(background);
    if (const auto tile = Sprites::FindSprite("Lootboxes/Pattern")) {
        // The uv change below is made on the image's own sprite value. With {0, 0, 6, 11} the tile
        // is drawn 6 times across and 11 times down, which needs a texture that wraps.
        background.sprite = *tile;
        // Texture coordinates past 1 repeat the tile; the material scrolls them.
        background.sprite.uv = {0, 0, TilesAcross, TilesDown};
    }
    background.scaleMode = ScaleMode::StretchToFill;
    background.tintColor = Color{1, 1, 1, 0.8f};
    background.pickingMode = PickingMode::Ignore;
    e.background = &background;

    auto& stage = panel.Add<Element>("Stage");
    stage.style.width = stage.style.height = Px(StageSize);
    stage.style.marginTop = Px(140);
    stage.pickingMode = PickingMode::Ignore;
    e.backRaysImage = &Picture(stage, "BackRays", StageSize, "Lootboxes/Rays");
    // Uses the same sprite as the big rays, but smaller, so two layers can turn independently
    // behind the box.
    e.backRaysImage2 = &Picture(stage, "BackRays2", 700, "Lootboxes/Rays");
    e.backRaysImage2->rotation = 15; // between the big rays' spokes
    e.backLightImage = &Picture(stage, "BackLight", 660, "Lootboxes/Glow");
    // No sprite is set here: the picture depends on the box being opened, so the caller supplies
    // it. ScaleToFit keeps the proportions of whatever picture that is, unlike the stretched rays
    // and glow.
    e.lootboxImage = &Centred<Image>(stage, "LootboxImage", 460, 460);
    e.lootboxImage->scaleMode = ScaleMode::ScaleToFit;
    // The holder has the unscaled card size, 170 by 240, and its scale of 2 makes the card appear
    // 340 by 480. The claim clip ends at that same scale, written there as a plain 2, so change
    // both together.
    auto& holder = Centred<Element>(stage, "CardHolder", 170, 240);
    holder.SetLocalScale({RevealedCardScale, RevealedCardScale});
    e.cardHolder = &holder;

    auto& texts = panel.Add<Element>("ItemTexts");
    texts.style.height = Px(230);
    texts.style.width = Px(900);
    texts.style.gap = 12;
    texts.style.justifyContent = Justify::Center;
    texts.pickingMode = PickingMode::Ignore;
    e.itemName = &Text(texts, "ItemName", 60);
    e.itemName->style.fontWeight = FontWeight::Bold;
    e.itemName->style.color = Color{1, 0.85f, 0.35f, 1};
    e.itemDescription = &Text(texts, "ItemDescription", 42);
    e.itemCount = &Text(texts, "ItemCount", 42);
    // The panel reads right to left; the count is set left to right so that its digits and sign
    // keep their order.
    e.itemCount->style.direction = Direction::LeftToRight;

    // A fixed band, so the button under it stays put while the row comes and goes.
    auto& claimedArea = panel.Add<Element>("AllClaimedArea");
    claimedArea.style.height = Px(400);
    claimedArea.style.width = Percent(100);
    claimedArea.style.justifyContent = Justify::Center;
    claimedArea.style.alignItems = Align::Center;
    claimedArea.pickingMode = PickingMode::Ignore;
    auto& claimed = claimedArea.Add<Element>("AllClaimedItems");
    claimed.style.flexDirection = FlexDirection::Row;
    claimed.style.gap = 30;
    claimed.style.justifyContent = Justify::Center;
    claimed.style.alignItems = Align::Center;
    claimed.SetLocalScale({ClaimedRowScale, ClaimedRowScale});
    // Hidden until the caller shows it. The end clip fades only the opacity of this row and
    // doesn't change its display.
    claimed.style.display = Display::None;
    claimed.pickingMode = PickingMode::Ignore;
    e.allClaimedItemsParent = &claimed;

    // Added after the stage, texts and row so that it lies over them, and before the close button
    // so that the button can still be pressed. The hint also comes later, but it ignores presses.
    auto& tap = panel.Add<Element>("TapArea");
    FillParent(tap);
    e.tapArea = &tap;

    auto& hint = panel.Add<Label>("برای باز کردن جعبه ضربه بزن", "OpenHint");
    hint.style.position = Position::Absolute;
    hint.style.left = Px(0);
    hint.style.right = Px(0);
    hint.style.bottom = Px(260);
    hint.style.fontSize = 46;
    hint.style.color = Color::White();
    hint.style.textAlign = TextAlign::Center;
    hint.pickingMode = PickingMode::Ignore;

    auto& close = panel.Add<Button>("ادامه", "LootboxClose");
    close.AddToClassList("primary-button");
    close.style.width = Px(440);
    close.style.display = Display::None;
    e.closeButton = &close;
    return e;
}

std::vector<UiAnimationClip> LootboxClips()
{
    std::vector<UiAnimationClip> clips;
    // Paths are relative to "LootboxPanel" and use the element names given in BuildLootboxReveal.
    // Renaming or moving an element there means changing its path here.
    const std::string box = "Stage/LootboxImage";
    const std::string light = "Stage/BackLight";
    const std::string holder = "Stage/CardHolder";

    UiAnimationClip show = Clip("Lootbox Show", LootboxShowSeconds);
    // The ease stands on the key where a segment begins. OutBack carries the box a little past
    // full size before it settles at 1.
    show.Add(box, UiProperty::ScaleX, {{0, 0, Ease::OutBack}, {LootboxShowSeconds, 1}});
    show.Add(box, UiProperty::ScaleY, {{0, 0, Ease::OutBack}, {LootboxShowSeconds, 1}});
    // Tracks with a single key set a starting state. They undo what the last box left: Claim dims
    // the box, Open brightens the glow and hides the hint, and End shows the close button.
    show.Add(box, UiProperty::Opacity, {{0, 1}});
    show.Add("Stage", UiProperty::Opacity, {{0, 0}, {LootboxShowSeconds * 0.6f, 1}});
    show.Add(light, UiProperty::Opacity, {{0, 0.6f}});
    show.Add("OpenHint", UiProperty::Display, {{0, 1}});
    show.Add("LootboxClose", UiProperty::Display, {{0, 0}});
    show.Add("ItemTexts", UiProperty::Opacity, {{0, 0}});
    show.AddEvent(LootboxShowSeconds, "OnShowEnd");
    clips.push_back(std::move(show));

    UiAnimationClip idle = Clip("Lootbox Idle", LootboxIdleSeconds, true);
    // Width and height move in opposite directions, 1.06 against 0.96 at 0.6 s, which reads as a
    // soft squash. The first and last keys are equal so the loop has no jump.
    idle.Add(box, UiProperty::ScaleX, {{0, 1, Ease::InOutSine}, {LootboxIdleSeconds / 2, 1.06f, Ease::InOutSine}, {LootboxIdleSeconds, 1}});
    idle.Add(box, UiProperty::ScaleY, {{0, 1, Ease::InOutSine}, {LootboxIdleSeconds / 2, 0.96f, Ease::InOutSine}, {LootboxIdleSeconds, 1}});
    clips.push_back(std::move(idle));

    UiAnimationClip open = Clip("Lootbox Open", LootboxOpenSeconds);
    std::vector<UiKey> shake;
    // Nine keys spread over the first 70% of the clip, 0.49 s, about 0.06 s apart. Even ones are 0
    // and odd ones alternate: i = 1 gives 18, 3 gives -18, 5 gives 18, 7 gives -18. The box
    // therefore starts and ends the shake centred.
    for (int i = 0; i <= 8; ++i)
        shake.push_back({LootboxOpenSeconds * 0.7f * static_cast<float>(i) / 8, i % 2 == 0 ? 0.0f : (i % 4 == 1 ? 18.0f : -18.0f)});
    open.Add(box, UiProperty::LocalX, shake);
    // The box shrinks to 0.9 while it shakes, then springs to 1.15 in the last 0.21 s. It stays at
    // 1.15 through the claims, which is where the end clip picks it up.
    open.Add(box, UiProperty::ScaleX, {{0, 1}, {LootboxOpenSeconds * 0.7f, 0.9f, Ease::OutBack}, {LootboxOpenSeconds, 1.15f}});
    open.Add(box, UiProperty::ScaleY, {{0, 1}, {LootboxOpenSeconds * 0.7f, 0.9f, Ease::OutBack}, {LootboxOpenSeconds, 1.15f}});
    open.Add(light, UiProperty::Opacity, {{0, 0.6f}, {LootboxOpenSeconds, 1}});
    open.Add("OpenHint", UiProperty::Display, {{0, 0}});
    open.AddEvent(LootboxOpenSeconds, "OnOpenEnd");
    clips.push_back(std::move(open));

    UiAnimationClip claim = Clip("Lootbox Claim", LootboxClaimSeconds);
    // The card starts 160 off its resting place, passes it by 20 at 0.35 s and settles back at 0.
    claim.Add(holder, UiProperty::LocalY, {{0, 160, Ease::OutQuad}, {LootboxClaimSeconds * 0.7f, -20, Ease::InOutSine}, {LootboxClaimSeconds, 0}});
    claim.Add(holder, UiProperty::ScaleX, {{0, 0.3f, Ease::OutBack}, {LootboxClaimSeconds, 2}});
    claim.Add(holder, UiProperty::ScaleY, {{0, 0.3f, Ease::OutBack}, {LootboxClaimSeconds, 2}});
    // Dims the box behind the card. Each play of this clip starts again from full opacity, and the
    // end clip starts from 0.35.
    claim.Add(box, UiProperty::Opacity, {{0, 1}, {LootboxClaimSeconds, 0.35f}});
    claim.Add("ItemTexts", UiProperty::Opacity, {{0, 0}, {LootboxClaimSeconds, 1}});
    claim.AddEvent(LootboxClaimSeconds, "OnClaimEnd");
    clips.push_back(std::move(claim));

    UiAnimationClip end = Clip("Lootbox End", LootboxEndSeconds);
    end.Add(box, UiProperty::Opacity, {{0, 0.35f}, {LootboxEndSeconds, 1}});
    end.Add(box, UiProperty::ScaleX, {{0, 1.15f}, {LootboxEndSeconds, 0.8f}});
    end.Add(box, UiProperty::ScaleY, {{0, 1.15f}, {LootboxEndSeconds, 0.8f}});
    end.Add("ItemTexts", UiProperty::Opacity, {{0, 1}, {LootboxEndSeconds * 0.5f, 0}});
    end.Add("AllClaimedArea/AllClaimedItems", UiProperty::Opacity, {{0, 0}, {LootboxEndSeconds, 1}});
    // The button is keyed off at the start and on at 60% of the clip, 0.3 s, by which time the
    // item texts have faded out at 0.25 s.
    end.Add("LootboxClose", UiProperty::Display, {{0, 0}, {LootboxEndSeconds * 0.6f, 1}});
    clips.push_back(std::move(end));
    return clips;
}

} // namespace Content::Layouts
