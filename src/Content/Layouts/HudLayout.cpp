/*
 * Draws the HUD's pictures in code and builds the HUD's element tree with its style sheet.
 * MakeHudArt runs first: small shape functions decide which pixels are covered, and the finished
 * images go into the texture store as sprites. BuildHud then takes that art and assembles seat
 * cards, race bar, footer, settings and tank choice under "GameUI". Looks come mostly from the
 * class rules in Sheet, while elements set inline just what starts hidden or needs a sprite.
 * BuildHud returns the top element alone, so other code reaches the parts by their names, which
 * makes the names part of the contract.
 */
#include "Content/Layouts/HudLayout.h"
#include "Content/Layouts/CardHandLayout.h"

#include "Content/Strings/PersianText.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Content::Layouts {

using namespace Engine::UI;
using Engine::Core::Color32;
using Engine::Platform::Image;

namespace {

// Panel is slightly see-through and backs the cards, menus and footer; PanelLight is opaque and
// marks the controls and avatars that lie on them.
constexpr Color Panel{0.09f, 0.12f, 0.2f, 0.92f};
constexpr Color PanelLight{0.17f, 0.22f, 0.34f, 1};
constexpr Color Gold{1, 0.8f, 0.25f, 1};
// The seat colours of the tank renders, in PlayerColor order.
constexpr std::array<Color32, 4> SeatColors{{{255, 84, 84, 255}, {80, 160, 220, 255}, {80, 220, 90, 255}, {220, 145, 35, 255}}};

// Image means the platform's pixel image in this file, since the using-declaration above wins over
// the UI control of the same name. The pixels are moved into the store and the sprite keeps the
// texture it returns; the sprite's size stays at its default unless the caller sets it.
Sprite Register(Engine::Render::TextureStore& textures, Image image)
{
    Sprite sprite;
    sprite.texture = textures.Add(std::move(image));
    return sprite;
}

// A picture drawn by a coverage function over the unit square (x, y in 0..1, y down).
template <class Shape>
Image Draw(int size, Color32 color, Shape&& inside)
{
    // Pixels outside the shape keep what the Image constructor gave them. A pixel is either fully
    // coloured or untouched, so edges are hard.
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre, which keeps shapes symmetric about 0.5: a size of 4
            // gives 0.125, 0.375, 0.625 and 0.875, never 0 or 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            if (inside(u, v))
                image.Set(x, y, color);
        }
    return image;
}

// Compares the distance from the centre with a radius that varies with the angle. Dividing by
// `scale` makes the shape grow with it; at 1 the tips reach 0.42, still inside the picture's half
// width of 0.5.
bool Star(float u, float v, float scale)
{
    const float x = (u - 0.5f) / scale, y = (v - 0.5f) / scale;
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x);
    // Five tips come from 2.5 times the angle, which passes five half waves in a full turn, with
    // the absolute value turning each into a bump. The radius runs from 0.22 in the dents to 0.42
    // at the tips, and the cube narrows the tips. The absolute value also makes both ends of
    // atan2's range meet without a seam.
    const float edge = 0.22f + 0.2f * std::pow(std::abs(std::cos(2.5f * a + 1.5708f)), 3.0f);
    return r < edge;
}

// A disc of radius 0.42 around the centre, with the eyes and mouth left out of it.
bool Face(float u, float v, float tears, bool sad)
{
    const float x = u - 0.5f, y = v - 0.5f;
    const float r = std::sqrt(x * x + y * y);
    if (r > 0.42f)
        return std::abs(x - 0.18f) < 0.04f && v > 0.55f && v < 0.55f + tears; // a falling tear
    // Two round eyes of radius 0.05, placed 0.15 to each side and 0.1 above the centre, as y grows
    // downward.
    const bool eye = std::hypot(x + 0.15f, y + 0.1f) < 0.05f || std::hypot(x - 0.15f, y + 0.1f) < 0.05f;
    // With y pointing down, adding the x² term lowers the mouth's corners: the sad mouth sits at
    // 0.2 in the middle and at about 0.22 at x = 0.18.
    const float mouthY = sad ? 0.2f + 0.6f * x * x : 0.12f - 0.6f * x * x;
    const bool mouth = std::abs(x) < 0.18f && std::abs(y - mouthY) < 0.025f;
    // Eyes and mouth are holes in the disc, so what lies behind the sticker shows through them.
    return !(eye || mouth);
}

// A tank seen from above: hull, turret and barrel; `length` and `width` per type.
Image Tank(int size, Color32 color, float width, float length)
{
    // The hull is centred at v = 0.55, a little low, to leave room for the barrel. The barrel ends
    // 0.75 of the length above that centre and the hull at half: for a length of 0.62 the tip is
    // at 0.085 and the hull's front at 0.24.
    Image image = Draw(size, color, [&](float u, float v) {
        const bool hull = std::abs(u - 0.5f) < width / 2 && std::abs(v - 0.55f) < length / 2;
        const bool turret = std::hypot(u - 0.5f, v - 0.55f) < width * 0.32f;
        const bool barrel = std::abs(u - 0.5f) < 0.04f && v > 0.55f - length * 0.75f && v < 0.55f;
        return hull || turret || barrel;
    });
    // Half of each channel gives the tracks a darker shade of the same hue: 255, 84, 84 becomes
    // 127, 42, 42.
    const Color32 dark{static_cast<std::uint8_t>(color.r / 2), static_cast<std::uint8_t>(color.g / 2),
                       static_cast<std::uint8_t>(color.b / 2), 255};
    // The tracks need a second pass because Draw knows one colour; running after it lets them
    // overwrite the hull.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // A band 0.05 to either side of each hull edge, as long as the hull. For a width of
            // 0.42 it covers distances of 0.16 to 0.26 from the centre line.
            const bool track = std::abs(std::abs(u - 0.5f) - width / 2) < 0.05f && std::abs(v - 0.55f) < length / 2;
            if (track)
                image.Set(x, y, dark);
        }
    return image;
}

// Tank proportions by piece type: regular, big, fast.
constexpr std::array<std::array<float, 2>, 3> TankShapes{{{0.42f, 0.5f}, {0.56f, 0.62f}, {0.34f, 0.6f}}};

Element& Named(Element& parent, const char* name) { return parent.Add<Element>(name); }

using Content::Strings::TextId;

// A text of the table of Persian strings, for an element to own.
std::string Persian(TextId id) { return std::string(Content::Strings::Text(id)); }

Label& Text(Element& parent, const char* name, std::string text, const char* className = nullptr)
{
    auto& label = parent.Add<Label>(std::move(text), name);
    if (className != nullptr)
        label.AddToClassList(className);
    return label;
}

// Edges come in the order left, top, right, bottom. A nullopt leaves that edge unset, which
// differs from 0, which pins it: four zeros fill the parent, while a missing bottom leaves the
// height to the rule or the content.
Style Absolute(std::optional<float> left, std::optional<float> top, std::optional<float> right, std::optional<float> bottom)
{
    Style s;
    s.position = Position::Absolute;
    if (left)
        s.left = Px(*left);
    if (top)
        s.top = Px(*top);
    if (right)
        s.right = Px(*right);
    if (bottom)
        s.bottom = Px(*bottom);
    return s;
}

// The seat cards and the footer share these names, "Bar 1" upward, and differ just in class, so a
// lookup has to start from the right row.
void Bars(Element& row, const char* className)
{
    for (int i = 0; i < HudHealthBarCount; ++i)
        row.Add<Element>("Bar " + std::to_string(i + 1)).AddToClassList(className);
}

// Builds one card for a seat counted from 0 but named from 1, so seat 0 is "Profile 1". Child
// names such as "Avatar" and "Count" repeat in each card and must be searched within their own
// card.
void SeatCard(Element& cards, int seat, const HudArt& art)
{
    auto& card = cards.Add<Element>("Profile " + std::to_string(seat + 1));
    card.AddToClassList("profile");
    // Covers the whole card without taking part in its layout. It is added first, so the card's
    // content is drawn over it.
    auto& outline = Named(card, "Outline");
    outline.style.Apply(Absolute(0, 0, 0, 0));
    outline.style.backgroundImage = art.frame;
    outline.pickingMode = PickingMode::Ignore;

    auto& top = card.Add<Element>();
    top.AddToClassList("profile-top");
    auto& avatar = Named(top, "Avatar");
    avatar.AddToClassList("avatar");
    // The check keeps the modulo from dividing by zero when there are no avatars. Fewer avatars
    // than seats repeat: with two, seat 3 takes avatar 1.
    if (!art.avatars.empty())
        avatar.style.backgroundImage = art.avatars[static_cast<std::size_t>(seat) % art.avatars.size()];
    auto& nameBackground = Named(top, "NameBackground");
    nameBackground.AddToClassList("name-background");
    Text(nameBackground, "Name", "Player Name", "name");

    auto& health = Named(card, "HealthBar");
    health.AddToClassList("health");
    auto& icon = Named(health, "TankIcon");
    icon.AddToClassList("tank-icon");
    Bars(health, "bar");

    auto& gems = Named(card, "Gems");
    gems.AddToClassList("gems");
    Named(gems, "Icon").style.backgroundImage = art.gem;
    // Finds the icon just added above, whose reference was not kept, so the result is not null
    // here.
    gems.Q("Icon")->AddToClassList("gem-icon");
    Text(gems, "Count", "0", "gem-count");
    Text(gems, "Multiplier", "1x", "multiplier");

    // Laid out from the start but drawn at zero scale by its class, so it stays invisible until
    // its scale is raised.
    auto& chat = Named(card, "ChatBox");
    chat.AddToClassList("chat-box");
    Text(chat, "Text", "", "chat-text");
    auto& image = Named(chat, "Image");
    image.AddToClassList("chat-image");
}

void ProgressBar(Element& header)
{
    auto& bar = Named(header, "ProgressBar");
    bar.AddToClassList("progress");
    auto& segments = Named(bar, "Bars");
    segments.AddToClassList("segments");
    // Each segment clips a fill of its own, so progress is shown by widening the fills one segment
    // after another rather than one long bar.
    for (int i = 0; i < 5; ++i) {
        auto& segment = segments.Add<Element>("Segment " + std::to_string(i + 1));
        segment.AddToClassList("segment");
        auto& mask = Named(segment, "Mask");
        mask.AddToClassList("segment-mask");
        auto& fill = Named(mask, "Fill");
        fill.AddToClassList("segment-fill");
    }
    // The pointers belong to the bar and not to a segment, so a marker can move along the whole
    // width. There are as many as seat cards.
    for (int i = 0; i < 4; ++i) {
        auto& pointer = bar.Add<Element>("Pointer " + std::to_string(i + 1));
        pointer.AddToClassList("pointer");
        Named(pointer, "Color").AddToClassList("pointer-color");
    }
}

void SettingsMenu(Element& root)
{
    auto& menu = Named(root, "SettingsMenu");
    menu.AddToClassList("settings");
    // Hidden by a class here, not by an inline display, so taking the class off opens the menu.
    // The skip button below uses the inline way and must be shown through its style.
    menu.AddToClassList("settings-hidden");
    Text(menu, "SfxLabel", Persian(TextId::SoundVolume), "settings-label");
    menu.Add<SliderInt>("", 0, 100, "SfxSlider").AddToClassList("settings-slider");
    Text(menu, "MusicLabel", Persian(TextId::MusicVolume), "settings-label");
    menu.Add<SliderInt>("", 0, 100, "MusicSlider").AddToClassList("settings-slider");
    Text(menu, "CameraLabel", Persian(TextId::DynamicCamera), "settings-label");
    auto& buttons = Named(menu, "CMButtons");
    buttons.AddToClassList("camera-buttons");
    // Neither button starts with the "button-active" class, so the current choice has to be marked
    // by the code that knows it.
    buttons.Add<Button>(Persian(TextId::Off), "Off").AddToClassList("camera-button");
    buttons.Add<Button>(Persian(TextId::On), "On").AddToClassList("camera-button");
    auto& skip = menu.Add<Button>(Persian(TextId::SkipTutorial), "SkipTutorialButton");
    skip.AddToClassList("settings-skip");
    skip.style.display = Display::None;
}

void TankSelection(Element& root)
{
    auto& selection = Named(root, "TankSelection");
    selection.AddToClassList("tank-selection");
    // Inline, so the choice appears when this display is changed; no class switches it.
    selection.style.display = Display::None;
    auto& panel = Named(selection, "Panel");
    panel.AddToClassList("tank-panel");
    Text(panel, "Title", Persian(TextId::ChooseTank), "tank-title");
    auto& cards = Named(panel, "Cards");
    cards.AddToClassList("tank-cards");
    // The display's order, with the fast tank second. Tank renders are stored as regular, big,
    // fast, so a card's index cannot pick a render directly: "Card 2" needs tankRenders[2].
    static constexpr std::array<TextId, 3> Names{TextId::RegularTank, TextId::FastTank, TextId::BigTank};
    for (int i = 0; i < 3; ++i) {
        auto& card = cards.Add<Button>("", "Card " + std::to_string(i + 1));
        card.AddToClassList("tank-card");
        auto& preview = Named(card, "Preview");
        preview.AddToClassList("tank-preview");
        auto& background = Named(preview, "Background");
        background.AddToClassList("tank-preview-background");
        // No picture is set here, as the renders also depend on a colour that this function is not
        // given.
        Named(background, "Image").AddToClassList("tank-preview-image");
        Text(card, "TankName", Persian(Names[static_cast<std::size_t>(i)]), "tank-name");
    }
}

// Turns off picking for an element and its descendants, but stops at a Button and leaves it and
// its children as they are. A control that is not a Button would stop taking the pointer. Children
// added after the call keep their own mode, so call it once the tree is complete.
void LetPointerThrough(Element& element)
{
    if (dynamic_cast<Button*>(&element) != nullptr)
        return;
    element.pickingMode = PickingMode::Ignore;
    for (const auto& child : element.Children())
        LetPointerThrough(*child);
}

void Footer(Element& root, const HudArt& art)
{
    auto& footer = Named(root, "Footer");
    footer.AddToClassList("footer");
    auto& skip = footer.Add<Button>(Persian(TextId::SkipTurn), "SkipButton");
    skip.AddToClassList("skip-button");
    // Takes no space and no taps until its inline display is changed.
    skip.style.display = Display::None;

    auto& bottom = Named(footer, "BottomPanel");
    bottom.AddToClassList("bottom-panel");
    auto& mask = Named(bottom, "PatternMask");
    mask.AddToClassList("pattern-mask");
    mask.style.backgroundImage = art.solid;
    mask.pickingMode = PickingMode::Ignore;
    auto& pattern = Named(mask, "Pattern");
    pattern.AddToClassList("pattern");
    pattern.style.backgroundImage = art.pattern;
    pattern.pickingMode = PickingMode::Ignore;

    auto& self = Named(bottom, "SelfProfile");
    self.AddToClassList("self-profile");
    auto& gems = Named(self, "Gems");
    gems.AddToClassList("self-gems");
    // The same names as in the seat cards, "Gems", "Icon" and "Count", so a search for the own
    // player's values has to start at "SelfProfile".
    Named(gems, "Icon").style.backgroundImage = art.gem;
    gems.Q("Icon")->AddToClassList("self-gem-icon");
    Text(gems, "Count", "0", "self-gem-count");
    Text(self, "Multiplier", "1x", "self-multiplier");
    auto& health = Named(self, "Health");
    health.AddToClassList("self-health");
    auto& bars = Named(health, "HealthBar");
    bars.AddToClassList("self-bars");
    Bars(bars, "self-bar");
    auto& chat = Named(self, "ChatBox");
    chat.AddToClassList("self-chat");
    Text(chat, "Text", "", "self-chat-text");

    auto& timer = Named(bottom, "Timer");
    timer.AddToClassList("timer");
    auto& bar = Named(timer, "Bar");
    bar.AddToClassList("timer-bar");
    // The fill's width shows the time and starts at 0; the bar around it clips the overflow. The
    // image inside grows with the fill.
    auto& fill = Named(bar, "Fill");
    fill.AddToClassList("timer-fill");
    auto& fillImage = Named(fill, "FillImage");
    fillImage.AddToClassList("timer-fill-image");
    fillImage.style.backgroundImage = art.solid;
    Text(timer, "Text", "00:00", "timer-text");

    auto& frame = Named(bottom, "TankPreviewFrame");
    frame.AddToClassList("tank-frame");
    auto& noise = Named(frame, "Noise");
    noise.AddToClassList("noise");
    // Shows the first noise frame as a start; the check matters because front() on an empty vector
    // is undefined.
    if (!art.noiseFrames.empty())
        noise.style.backgroundImage = art.noiseFrames.front();

    auto& chatButton = bottom.Add<Button>(Persian(TextId::Chat), "ChatButton");
    chatButton.AddToClassList("chat-button");
    auto& chatMenu = Named(bottom, "ChatMenu");
    chatMenu.AddToClassList("chat-menu");
    // Closed in two ways, by display and by zero scale. Opening it takes both: the display alone
    // would leave it drawn at no size.
    chatMenu.style.display = Display::None;
    chatMenu.style.scale = Vector2{0, 0};
    // The footer lies over the lower part of the screen, where the dice are thrown from: only its
    // buttons take the pointer, so a swipe that starts on a seat's gems or the timer still throws.
    LetPointerThrough(footer);
}

// Makes a new sheet on each call. A rule starts from a fresh Style, so it holds just the fields
// its lambda touches and leaves the others to further classes on the same element.
std::shared_ptr<StyleSheet> Sheet()
{
    auto sheet = std::make_shared<StyleSheet>();
    auto rule = [&](const char* selector, auto&& fill) {
        Style s;
        fill(s);
        sheet->Add(selector, s);
    };
    rule(".game-ui", [](Style& s) {
        s.position = Position::Absolute;
        s.left = s.top = s.right = s.bottom = Px(0);
    });
    // Pinned left, top and right with a fixed height. A 1080-unit panel leaves 1056 for the four
    // cards.
    rule(".profiles-area", [](Style& s) {
        s.Apply(Absolute(12, 0, 12, std::nullopt));
        s.height = Px(300);
    });
    rule(".profiles", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.justifyContent = Justify::SpaceBetween;
        s.alignItems = Align::FlexStart;
        s.flexGrow = 1;
    });
    // The width and height are repeated in the size of art.frame, so change both together. Four
    // cards take 1020 of the 1056 units in the example above, and the remaining 36 become three
    // gaps of 12.
    rule(".profile", [](Style& s) {
        s.width = Px(255);
        s.height = Px(196);
        s.marginTop = Px(30);
        s.Padding(Px(10));
        s.gap = 6;
        s.backgroundColor = Panel;
        s.cornerRadius = 18;
    });
    rule(".profile-top", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Center;
        s.gap = 8;
    });
    rule(".avatar", [](Style& s) {
        s.width = s.height = Px(56);
        s.cornerRadius = 28;
        s.backgroundColor = PanelLight;
    });
    rule(".name-background", [](Style& s) {
        s.flexGrow = 1;
        s.height = Px(44);
        s.cornerRadius = 10;
        s.justifyContent = Justify::Center;
        s.paddingLeft = s.paddingRight = Px(8);
    });
    // Long names are cut off on one line instead of widening the card.
    rule(".name", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 26;
        s.fontWeight = FontWeight::Bold;
        s.textAlign = TextAlign::Center;
        s.whiteSpace = WhiteSpace::NoWrap;
        s.overflow = Overflow::Hidden;
    });
    // A bar takes 26 units plus a gap of 4, so raising HudHealthBarCount lengthens this row by 30
    // per bar inside a card of fixed width.
    rule(".health", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Center;
        s.gap = 4;
        s.height = Px(40);
        s.cornerRadius = 10;
        s.paddingLeft = s.paddingRight = Px(6);
    });
    rule(".tank-icon", [](Style& s) {
        s.width = s.height = Px(34);
        s.marginRight = Px(4);
    });
    rule(".bar", [](Style& s) {
        s.width = Px(26);
        s.height = Px(20);
        s.cornerRadius = 4;
        s.backgroundColor = Color{0, 0, 0, 0.45f};
    });
    rule(".self-bar", [](Style& s) {
        s.width = Px(52);
        s.height = Px(26);
        s.cornerRadius = 6;
        s.backgroundColor = Color{0, 0, 0, 0.45f};
    });
    // Marks a bar as filled by replacing the dark background of .bar or .self-bar on the same
    // element. Keep it after those two, as the usual cascade lets the later of two equal rules
    // win.
    rule(".bar-filled", [](Style& s) { s.backgroundColor = Color{0.35f, 0.95f, 0.45f, 1}; });
    rule(".gems", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Center;
        s.gap = 6;
    });
    rule(".gem-icon", [](Style& s) { s.width = s.height = Px(32); });
    rule(".gem-count", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 30;
        s.fontWeight = FontWeight::Bold;
        s.flexGrow = 1;
    });
    rule(".multiplier", [](Style& s) {
        s.color = Gold;
        s.fontSize = 28;
        s.fontWeight = FontWeight::Bold;
    });
    // The card starts 30 below the top, so an offset of 360 puts the bubble at 390, while the
    // header runs from 250 to 340. Zero scale keeps it unseen until it is shown.
    rule(".chat-box", [](Style& s) {
        // Below the race bar and its markers, which a bubble under the card would cover.
        s.Apply(Absolute(10, 360, std::nullopt, std::nullopt));
        s.minWidth = Px(120);
        s.maxWidth = Px(300);
        s.Padding(Px(10));
        s.cornerRadius = 16;
        s.backgroundColor = Color::White();
        s.scale = Vector2{0, 0};
        s.alignItems = Align::Center;
    });
    rule(".chat-text", [](Style& s) {
        s.color = Color{0.1f, 0.1f, 0.15f, 1};
        s.fontSize = 28;
    });
    rule(".chat-image", [](Style& s) { s.width = s.height = Px(120); });
    rule(".header", [](Style& s) {
        s.Apply(Absolute(0, 250, 0, std::nullopt));
        s.height = Px(90);
        s.alignItems = Align::Center;
        s.justifyContent = Justify::Center;
    });
    rule(".progress", [](Style& s) {
        s.width = Px(800);
        s.height = Px(72);
    });
    // The radius is half the height, which rounds the ends of the bar; clipping applies that shape
    // to the square segments inside.
    rule(".segments", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.height = Px(28);
        s.cornerRadius = 14;
        s.overflow = Overflow::Hidden;
        s.backgroundColor = Color{0, 0, 0, 0.5f};
    });
    // Five segments of 160 fill the 800 units of .progress exactly, so the count and both widths
    // change together.
    rule(".segment", [](Style& s) {
        s.width = Px(160);
        s.height = Px(28);
        s.borderColor = Color{1, 1, 1, 0.5f};
        s.borderWidth = 1;
    });
    rule(".segment-mask", [](Style& s) {
        s.flexGrow = 1;
        s.overflow = Overflow::Hidden;
        s.flexDirection = FlexDirection::Row;
    });
    // Measured against its segment: 50 percent is 80 of the 160 units.
    rule(".segment-fill", [](Style& s) {
        s.width = Percent(0);
        s.height = Percent(100);
    });
    // Starts 2 units below the 28-unit segments. `left` is the marker's edge and not its middle,
    // which lies 16 units further right.
    rule(".pointer", [](Style& s) {
        s.Apply(Absolute(0, 30, std::nullopt, std::nullopt));
        s.width = Px(32);
        s.height = Px(40);
        s.alignItems = Align::Center;
    });
    rule(".pointer-color", [](Style& s) {
        s.width = s.height = Px(30);
        s.cornerRadius = 15;
        s.borderColor = Color::White();
        s.borderWidth = 3;
    });
    // Absolute within the header, so it does not push the centred race bar aside.
    rule(".settings-button", [](Style& s) {
        s.Apply(Absolute(std::nullopt, 10, 24, std::nullopt));
        s.Padding(Px(12));
        s.cornerRadius = 14;
        s.backgroundColor = Panel;
        s.color = Color::White();
        s.fontSize = 26;
    });
    // Opens 10 units below the header, which ends at 340.
    rule(".settings", [](Style& s) {
        s.Apply(Absolute(std::nullopt, 350, 24, std::nullopt));
        s.width = Px(560);
        s.Padding(Px(28));
        s.gap = 14;
        s.cornerRadius = 24;
        s.backgroundColor = Panel;
    });
    // Sets the display and nothing else, so removing the class brings back the full look of
    // .settings.
    rule(".settings-hidden", [](Style& s) { s.display = Display::None; });
    rule(".settings-label", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 30;
    });
    rule(".settings-slider", [](Style& s) { s.height = Px(56); });
    rule(".camera-buttons", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.gap = 16;
    });
    rule(".camera-button", [](Style& s) {
        s.flexGrow = 1;
        s.Padding(Px(14));
        s.cornerRadius = 12;
        s.backgroundColor = PanelLight;
        s.color = Color::White();
        s.fontSize = 28;
        s.textAlign = TextAlign::Center;
    });
    // Overrides the background and text colour of .camera-button and stands after it for that
    // reason.
    rule(".button-active", [](Style& s) {
        s.backgroundColor = Gold;
        s.color = Color{0.1f, 0.1f, 0.15f, 1};
    });
    rule(".settings-skip", [](Style& s) {
        s.Padding(Px(14));
        s.cornerRadius = 12;
        s.backgroundColor = Color{0.85f, 0.3f, 0.3f, 1};
        s.color = Color::White();
        s.fontSize = 28;
        s.textAlign = TextAlign::Center;
    });
    // Shades and covers the whole HUD while shown. Unlike GameUI, which has the same extent, it is
    // not set to ignore the pointer.
    rule(".tank-selection", [](Style& s) {
        s.Apply(Absolute(0, 0, 0, 0));
        s.backgroundColor = Color{0, 0, 0, 0.55f};
        s.alignItems = Align::Center;
        s.justifyContent = Justify::Center;
    });
    rule(".tank-panel", [](Style& s) {
        s.Padding(Px(32));
        s.gap = 24;
        s.cornerRadius = 28;
        s.backgroundColor = Panel;
        s.alignItems = Align::Center;
    });
    rule(".tank-title", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 40;
        s.fontWeight = FontWeight::Bold;
    });
    rule(".tank-cards", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.gap = 24;
    });
    // Three cards and two gaps of 24 make 918 units, or 982 with the panel's padding, which fits a
    // 1080-unit panel.
    rule(".tank-card", [](Style& s) {
        s.width = Px(290);
        s.Padding(Px(16));
        s.gap = 12;
        s.cornerRadius = 20;
        s.backgroundColor = PanelLight;
        s.alignItems = Align::Center;
    });
    rule(".tank-card:hover", [](Style& s) { s.backgroundColor = Color{0.25f, 0.32f, 0.48f, 1}; });
    rule(".tank-preview", [](Style& s) { s.width = s.height = Px(250); });
    rule(".tank-preview-background", [](Style& s) {
        s.flexGrow = 1;
        s.cornerRadius = 16;
        s.backgroundColor = Color{1, 1, 1, 0.08f};
        s.Padding(Px(10));
    });
    rule(".tank-preview-image", [](Style& s) {
        s.flexGrow = 1;
        s.backgroundSize = BackgroundSize::Contain;
    });
    rule(".tank-name", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 30;
        s.textAlign = TextAlign::Center;
    });
    rule(".footer", [](Style& s) {
        s.Apply(Absolute(0, std::nullopt, 0, 0));
        s.height = Px(HudFooterHeight);
    });
    // The negative top lifts the button above the footer's upper edge. With a width of 320, a left
    // of 380 centres it on a 1080-unit panel.
    rule(".skip-button", [](Style& s) {
        s.Apply(Absolute(380, -90, std::nullopt, std::nullopt));
        s.width = Px(320);
        s.Padding(Px(14));
        s.cornerRadius = 16;
        s.backgroundColor = Gold;
        s.fontSize = 30;
        s.textAlign = TextAlign::Center;
    });
    rule(".bottom-panel", [](Style& s) {
        s.flexGrow = 1;
        s.backgroundColor = Panel;
        s.borderColor = Color{1, 1, 1, 0.25f};
        s.borderWidth = 2;
    });
    rule(".pattern-mask", [](Style& s) {
        s.Apply(Absolute(0, 0, 0, 0));
        s.overflow = Overflow::Hidden;
        s.opacity = 0.35f;
    });
    rule(".pattern", [](Style& s) {
        s.Apply(Absolute(0, 0, 0, 0));
        s.backgroundSize = BackgroundSize::Tile;
        s.backgroundImageTint = Color{0, 0, 0, 0.5f};
    });
    rule(".self-profile", [](Style& s) {
        s.Apply(Absolute(36, 28, std::nullopt, std::nullopt));
        s.width = Px(560);
        s.gap = 14;
    });
    rule(".self-gems", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Center;
        s.gap = 10;
    });
    rule(".self-gem-icon", [](Style& s) { s.width = s.height = Px(56); });
    rule(".self-gem-count", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 52;
        s.fontWeight = FontWeight::Bold;
    });
    // Absolute, so a long gem count does not push the multiplier along.
    rule(".self-multiplier", [](Style& s) {
        s.Apply(Absolute(300, 6, std::nullopt, std::nullopt));
        s.color = Gold;
        s.fontSize = 44;
        s.fontWeight = FontWeight::Bold;
    });
    rule(".self-bars", [](Style& s) {
        s.flexDirection = FlexDirection::Row;
        s.gap = 8;
    });
    rule(".self-chat", [](Style& s) { s.height = Px(40); });
    rule(".self-chat-text", [](Style& s) {
        s.color = Color{1, 1, 1, 0.85f};
        s.fontSize = 28;
    });
    rule(".timer", [](Style& s) {
        s.Apply(Absolute(36, std::nullopt, std::nullopt, 40));
        s.flexDirection = FlexDirection::Row;
        s.alignItems = Align::Center;
        s.gap = 18;
    });
    // The full width for the fill, whose rule uses units and not percent: half the time would be
    // 179.5.
    rule(".timer-bar", [](Style& s) {
        s.width = Px(359);
        s.height = Px(30);
        s.cornerRadius = 8;
        s.overflow = Overflow::Hidden;
        s.backgroundColor = Color{0, 0, 0, 0.5f};
        s.flexDirection = FlexDirection::Row;
    });
    rule(".timer-fill", [](Style& s) {
        s.width = Px(0);
        s.height = Percent(100);
    });
    rule(".timer-fill-image", [](Style& s) {
        s.flexGrow = 1;
        s.backgroundImageTint = Color{0.5f, 0.5f, 0.5f, 1};
    });
    rule(".timer-text", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 40;
        s.fontWeight = FontWeight::Bold;
    });
    // Clips its content, so the square noise picture follows the rounded corners.
    rule(".tank-frame", [](Style& s) {
        s.Apply(Absolute(std::nullopt, 28, 36, std::nullopt));
        s.width = s.height = Px(280);
        s.cornerRadius = 24;
        s.overflow = Overflow::Hidden;
        s.backgroundColor = Color{0, 0, 0, 0.6f};
        s.borderColor = Color{1, 1, 1, 0.4f};
        s.borderWidth = 4;
    });
    rule(".noise", [](Style& s) {
        s.Apply(Absolute(0, 0, 0, 0));
        s.backgroundSize = BackgroundSize::Cover;
    });
    rule(".chat-button", [](Style& s) {
        s.Apply(Absolute(std::nullopt, std::nullopt, 340, 40));
        s.Padding(Px(18));
        s.cornerRadius = 18;
        s.backgroundColor = PanelLight;
        s.color = Color::White();
        s.fontSize = 30;
    });
    rule(".chat-menu", [](Style& s) {
        // Above the raised card hand, whose canvas lies over the display's: a menu under the
        // cards would give a tap on a sticker to the card over it.
        s.Apply(Absolute(std::nullopt, std::nullopt, 24, HandBottom + CardHeight + 16));
        s.width = Px(760);
        // Two lines (texts, then stickers after the break), sized here: the wrap does not grow
        // an element anchored at its bottom.
        s.height = Px(290);
        // Items wrap onto a second line at a full-width .br element placed between the two groups.
        s.flexDirection = FlexDirection::Row;
        s.flexWrap = Wrap::Wrap;
        s.justifyContent = Justify::FlexEnd;
        s.alignItems = Align::FlexStart;
        s.gap = 12;
        s.Padding(Px(20));
        s.cornerRadius = 24;
        s.backgroundColor = Panel;
    });
    rule(".chat-item", [](Style& s) {
        s.Padding(Px(14));
        s.cornerRadius = 14;
        s.backgroundColor = PanelLight;
        s.alignItems = Align::Center;
        s.justifyContent = Justify::Center;
    });
    rule(".chat-item:hover", [](Style& s) { s.backgroundColor = Color{0.25f, 0.32f, 0.48f, 1}; });
    rule(".text", [](Style& s) {
        s.color = Color::White();
        s.fontSize = 30;
        s.whiteSpace = WhiteSpace::NoWrap;
    });
    rule(".image", [](Style& s) {
        s.width = s.height = Px(105);
        s.backgroundSize = BackgroundSize::Contain;
    });
    // A full-width item of no height: in a wrapping row it takes a line of its own and sends what
    // follows to the next one.
    rule(".br", [](Style& s) {
        s.width = Percent(100);
        s.height = Px(0);
    });
    return sheet;
}

} // namespace

// Draws and registers all the HUD's pictures, 39 textures in total. A second call would add them
// all again, so keep the result and share it.
HudArt MakeHudArt(Engine::Render::TextureStore& textures)
{
    HudArt art;
    // Plain white, so a tint on it gives exactly the tint's colour.
    art.solid = Register(textures, Image(4, 4, {255, 255, 255, 255}));
    art.frame = Register(textures, Draw(64, {255, 255, 255, 255}, [](float u, float v) {
                             // The distance to the nearest side, so the shape is a border. At 64
                             // pixels, 0.06 covers the outer four, the last with its centre at 3.5
                             // / 64.
                             const float edge = std::min({u, v, 1 - u, 1 - v});
                             return edge < 0.06f;
                         }));
    // Must match the width and height of .profile.
    art.frame.size = {255, 196};
    art.pattern = Register(textures, Draw(32, {255, 255, 255, 255}, [](float u, float v) {
                               // Diagonal stripes that repeat each 0.5. One whole tile is two
                               // periods, so the stripes continue across tile edges without a
                               // seam.
                               return std::fmod(u + v, 0.5f) < 0.12f;
                           }));
    art.gem = Register(textures, Draw(48, {90, 220, 255, 255}, [](float u, float v) {
                           // A diamond taller than wide: the 1.3 cuts its half width to about 0.35
                           // against a half height of 0.45.
                           return std::abs(u - 0.5f) * 1.3f + std::abs(v - 0.5f) < 0.45f;
                       }));
    for (std::size_t i = 0; i < SeatColors.size(); ++i)
        art.avatars.push_back(Register(textures, Draw(64, SeatColors[(i + 2) % SeatColors.size()], [](float u, float v) {
                                           const bool head = std::hypot(u - 0.5f, v - 0.38f) < 0.2f;
                                           // Centred on the bottom edge, so just the upper half
                                           // shows, as shoulders. They begin at v = 0.6, right
                                           // under the head, which ends at 0.58.
                                           const bool body = std::hypot(u - 0.5f, v - 1.0f) < 0.4f;
                                           return head || body;
                                       })));
    // A xorshift generator with a fixed start, so the noise is the same on each run. The start
    // must not be zero, since zero would stay zero and give black frames. The state carries on
    // from frame to frame, which makes the four pictures differ.
    std::uint32_t seed = 0x2545F491u;
    for (int f = 0; f < 4; ++f) {
        Image noise(48, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                const auto grey = static_cast<std::uint8_t>(seed & 0xFF);
                noise.Set(x, y, {grey, grey, grey, 255});
            }
        art.noiseFrames.push_back(Register(textures, std::move(noise)));
    }
    // Icons: regular, fast, big (the display's order); renders: regular, big, fast (piece order).
    static constexpr std::array<std::size_t, 3> IconShape{0, 2, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        // Turns the display's order into the order of TankShapes: icon 1 takes shape 2 (fast),
        // icon 2 takes shape 1 (big).
        const auto& shape = TankShapes[IconShape[i]];
        art.tankIcons[i] = Register(textures, Tank(48, {240, 240, 240, 255}, shape[0], shape[1]));
    }
    // Indexed by piece type and then by colour. The colours keep the order of SeatColors here,
    // whereas avatars are shifted by two: avatar 0 has the colour of render colour 2.
    for (std::size_t type = 0; type < 3; ++type)
        for (std::size_t color = 0; color < 4; ++color)
            art.tankRenders[type][color] =
                Register(textures, Tank(128, SeatColors[color], TankShapes[type][0], TankShapes[type][1]));
    // Calls `shape` with the frame numbers 0 to 3 and registers each picture, keeping their order.
    const auto frames = [&](auto&& shape) {
        std::vector<Sprite> out;
        for (int f = 0; f < 4; ++f)
            out.push_back(Register(textures, shape(f)));
        return out;
    };
    art.stickers.push_back({"star", frames([](int f) {
                                return Draw(96, {255, 210, 60, 255}, [f](float u, float v) {
                                    // The star swells over 0.8, 0.9 and 1.0, and the fourth frame
                                    // falls back to 0.8.
                                    return Star(u, v, 0.8f + 0.1f * static_cast<float>(f % 3));
                                });
                            }), 8});
    art.stickers.push_back({"sad", frames([](int f) {
                                return Draw(96, {120, 170, 255, 255}, [f](float u, float v) {
                                    // Sampling 0.01 further down on odd frames moves the picture
                                    // up by about one of its 96 pixels, so the face bobs.
                                    return Face(u, v + 0.01f * static_cast<float>(f % 2), 0, true);
                                });
                            }), 6});
    art.stickers.push_back({"cry", frames([](int f) {
                                return Draw(96, {150, 200, 255, 255}, [f](float u, float v) {
                                    return Face(u, v, 0.1f * static_cast<float>(f), true);
                                });
                            }), 8});
    return art;
}

// Builds the parts back to front: the settings menu and the tank choice come after the footer so
// that they lie over it. The returned element is the start for lookups by name.
Element& BuildHud(Element& root, const HudArt& art)
{
    auto& ui = root.Add<Element>("GameUI");
    ui.AddToClassList("game-ui");
    // Covers the screen and would otherwise take taps meant for the game. The containers below
    // repeat the setting, so the gaps between cards let the pointer through as well.
    ui.pickingMode = PickingMode::Ignore;
    // Classes on the elements below have no look without this sheet.
    ui.AddStyleSheet(Sheet());

    auto& area = Named(ui, "ProfilesArea");
    area.AddToClassList("profiles-area");
    area.pickingMode = PickingMode::Ignore;
    auto& profiles = Named(area, "Profiles");
    profiles.AddToClassList("profiles");
    profiles.pickingMode = PickingMode::Ignore;
    // Four cards are built whatever the number of players.
    for (int seat = 0; seat < 4; ++seat)
        SeatCard(profiles, seat, art);

    auto& header = Named(ui, "Header");
    header.AddToClassList("header");
    header.pickingMode = PickingMode::Ignore;
    ProgressBar(header);
    header.Add<Button>(Persian(TextId::Settings), "SettingsButton").AddToClassList("settings-button");

    Footer(ui, art);
    SettingsMenu(ui);
    TankSelection(ui);
    return ui;
}

} // namespace Content::Layouts
