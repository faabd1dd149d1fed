/*
 * Builds the missions page and, separately, one row for each mission. BuildMissionsPage styles a
 * page that already exists and adds the countdown, loading line and list to it; BuildMissionRow
 * can then be called once per mission with the parent the row should go under. Both return raw
 * pointers to elements owned by the tree, and leave texts and progress for the caller to set.
 * Outlined texts are pairs of labels made by StrokedText, so each change of such a text has to be
 * written to both labels.
 */
#include "Content/Layouts/MissionsLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

// Slightly transparent, so a little of what lies behind the page shows through.
constexpr Color Paper{0.98f, 0.95f, 0.88f, 0.94f};
constexpr Color Row{1, 1, 1, 0.96f};
constexpr Color Gold{0.98f, 0.8f, 0.2f, 1};
constexpr Color Outline{0.45f, 0.28f, 0.05f, 1};
constexpr Color Track{0.85f, 0.82f, 0.76f, 1};
constexpr Color Progress{0.2f, 0.62f, 0.3f, 1};
// How far the outline copy of a text sits under and right of the text.
constexpr float StrokeOffset = 3;

// A text over its outline copy: the copy lays out, the text lies over it, shifted by the stroke.
struct Stroked {
    // References into the element tree. They stay valid after this struct is gone, which lets
    // callers unpack it and keep the addresses of the labels.
    Element& holder;
    Label& text;
    Label& stroke;
};
// Names come from `name`: "ResetTime" gives the holder "ResetTime" with the children
// "ResetTimeStroke" and "ResetTimeText". Both labels start empty.
Stroked StrokedText(Element& parent, const std::string& name, float size, Color color, Color outline)
{
    auto& holder = parent.Add<Element>(name);
    holder.pickingMode = PickingMode::Ignore;
    auto& stroke = AddText(holder, "", (name + "Stroke").c_str(), size, outline);
    stroke.SetLocalPosition({StrokeOffset, StrokeOffset});
    auto& text = AddText(holder, "", (name + "Text").c_str(), size, color);
    // The text fills the holder and so adds nothing to its size. The stroke label alone gives the
    // holder its size, so leaving it empty would collapse the space for the text. The stroke is
    // added first to lie underneath.
    FillParent(text);
    return {holder, text, stroke};
}

} // namespace

MissionsPageElements BuildMissionsPage(Element& page)
{
    MissionsPageElements e;
    page.style.backgroundColor = Paper;
    page.style.direction = Direction::RightToLeft;
    page.style.alignItems = Align::Stretch;
    page.style.Padding(Px(40));
    page.style.gap = 28;
    // BuildMenu makes pages ignore presses. This page has a background of its own, so it takes
    // them instead of letting them through to what is behind.
    page.pickingMode = PickingMode::Position;

    auto& heading = AddText(page, "", "MissionsHeading", 64, Ink);
    heading.text = "ماموریت‌های روزانه";
    heading.style.fontWeight = FontWeight::Bold;
    heading.style.textAlign = TextAlign::Center;

    auto& badge = page.Add<Element>("ResetTimeBadge");
    badge.style.alignSelf = Align::Center;
    badge.style.paddingLeft = badge.style.paddingRight = Px(32);
    badge.style.paddingTop = badge.style.paddingBottom = Px(8);
    badge.style.cornerRadius = 30;
    badge.style.backgroundColor = Color{0.93f, 0.55f, 0.18f, 1};
    badge.pickingMode = PickingMode::Ignore;
    // The names follow the field order of Stroked: holder, text, stroke. Swapping the last two
    // would put the outline's color on top.
    auto [countdown, text, stroke] = StrokedText(badge, "ResetTime", 44, Color::White(), Outline);
    // Both labels need the same alignment, or the outline would drift away from the text.
    text.style.textAlign = stroke.style.textAlign = TextAlign::Center;
    e.resetTimeText = &text;
    e.resetTimeTextStroke = &stroke;

    auto& loading = AddText(page, "", "MissionsLoading", 44, Color{0.45f, 0.45f, 0.5f, 1});
    loading.text = "در حال بارگذاری...";
    loading.style.textAlign = TextAlign::Center;
    // Hidden at first; the caller shows it while missions are being loaded.
    loading.style.display = Display::None;
    e.loadingPanel = &loading;

    auto& list = page.Add<ScrollView>(ScrollViewMode::Vertical, "MissionsContainer");
    // Zero height plus growth gives the list exactly the space left under the other lines. Its
    // rows then scroll inside it instead of stretching the page.
    list.style.flexGrow = 1;
    list.style.height = Px(0);
    // Spacing is set on the content container because that is the element that lays out the rows.
    list.contentContainer().style.gap = 24;
    list.contentContainer().style.alignItems = Align::Stretch;
    e.missionsContainer = &list;
    return e;
}

MissionRowElements BuildMissionRow(Element& parent)
{
    MissionRowElements e;
    auto& row = parent.Add<Element>("MissionItem");
    row.style.backgroundColor = Row;
    row.style.borderColor = Color{0.55f, 0.42f, 0.28f, 1};
    row.style.borderWidth = 4;
    row.style.cornerRadius = 28;
    row.style.Padding(Px(28));
    row.style.gap = 22;
    row.style.direction = Direction::RightToLeft;
    e.root = &row;

    auto& top = row.Add<Element>("MissionTop");
    top.style.flexDirection = FlexDirection::Row;
    top.style.alignItems = Align::Center;
    top.style.gap = 20;
    top.pickingMode = PickingMode::Ignore;
    e.description = &AddText(top, "", "Description", 44, Ink);
    // The description takes the width the reward leaves over. With a base width of 0, a long text
    // can't push the reward out of the row.
    e.description->style.flexGrow = 1;
    e.description->style.flexShrink = 1;
    e.description->style.width = Px(0);
    auto& reward = top.Add<Element>("Reward");
    reward.style.flexDirection = FlexDirection::Row;
    reward.style.alignItems = Align::Center;
    reward.style.gap = 10;
    reward.pickingMode = PickingMode::Ignore;
    auto [amountHolder, amount, amountStroke] = StrokedText(reward, "RewardAmount", 48, Gold, Outline);
    // Direction and weight are set on both labels, since a difference in either would make text
    // and outline stop matching.
    amount.style.direction = amountStroke.style.direction = Direction::LeftToRight;
    amount.style.fontWeight = amountStroke.style.fontWeight = FontWeight::Bold;
    e.rewardAmountText = &amount;
    e.rewardAmountTextStroke = &amountStroke;
    auto& icon = reward.Add<Image>("RewardIcon");
    icon.style.width = icon.style.height = Px(64);
    // Without the coin sprite the icon is a plain gold shape of the same size, so the row's layout
    // doesn't change.
    if (const auto coin = Sprites::FindSprite("Icons/Coin"))
        icon.sprite = *coin;
    else
        icon.tintColor = Gold;
    icon.pickingMode = PickingMode::Ignore;
    e.rewardIcon = &icon;

    auto& bottom = row.Add<Element>("MissionBottom");
    bottom.style.flexDirection = FlexDirection::Row;
    bottom.style.alignItems = Align::Center;
    bottom.style.gap = 24;
    bottom.pickingMode = PickingMode::Ignore;
    auto& track = bottom.Add<Element>("ProgressTrack");
    track.style.flexGrow = 1;
    track.style.height = Px(52);
    track.style.cornerRadius = 26;
    track.style.backgroundColor = Track;
    // Clips the fill to the track's rounded ends; the radius of 26 is half of the height of 52.
    track.style.overflow = Overflow::Hidden;
    track.style.justifyContent = Justify::Center;
    track.pickingMode = PickingMode::Ignore;
    auto& fill = track.Add<Image>("ProgressFill");
    FillParent(fill);
    fill.tintColor = Progress;
    // The bar fills from the right, as the row reads.
    fill.fillMethod = Engine::Render::FillMode::Horizontal;
    // fillAmount runs from 0 to 1: a mission at 2 of 3 is about 0.67, which colors the right two
    // thirds of the track.
    fill.fillOrigin = Engine::Render::FillOrigin::Right;
    fill.fillAmount = 0;
    fill.style.cornerRadius = 26;
    fill.pickingMode = PickingMode::Ignore;
    e.progressFill = &fill;
    // Added after the fill so that it stays readable on top of it. Left to right keeps "2/3" from
    // being shown as "3/2" in this right-to-left row.
    auto& progress = AddText(track, "", "ProgressText", 38, Ink);
    progress.style.textAlign = TextAlign::Center;
    progress.style.direction = Direction::LeftToRight;
    e.progressText = &progress;

    auto& glow = bottom.Add<Element>("ClaimEffect");
    // The padding lets 8 of the glow show around the button. The button is a child of the glow, so
    // showing or hiding `e.claimEffect` does the same to the button.
    glow.style.Padding(Px(8));
    glow.style.cornerRadius = 34;
    glow.style.backgroundColor = Color{1, 0.85f, 0.3f, 0.75f};
    glow.style.display = Display::None;
    e.claimEffect = &glow;
    auto& claim = glow.Add<Button>("دریافت", "ClaimButton");
    claim.AddToClassList("primary-button");
    claim.style.width = Px(230);
    claim.style.height = Px(96);
    claim.style.fontSize = 46;
    e.claimButton = &claim;
    auto& done = AddText(bottom, "", "ClaimedMark", 40, Progress);
    done.text = "دریافت شد";
    done.style.fontWeight = FontWeight::Bold;
    // The glow and this mark both start hidden, which is the look of an unfinished mission. The
    // caller shows the glow when the reward can be claimed, and this mark in its place afterwards.
    done.style.display = Display::None;
    e.claimedMark = &done;
    return e;
}

} // namespace Content::Layouts
