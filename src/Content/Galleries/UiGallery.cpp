/*
 * Fills a UI document with one scrolling page that shows labels, buttons, images, form controls
 * and a right-to-left row, each group in its own titled card. The shared look comes from a style
 * sheet built in code and matched by class name, while one-off sizes and colours are set on the
 * elements themselves. The sheet and the reading direction go on the document's root, and
 * everything else hangs below a scroll view there. No event handlers are attached, so the controls
 * only show their state.
 */
#include "Content/Galleries/UiGallery.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/TextField.h"

#include <string>

namespace Content::Galleries {

using namespace Engine::UI;

namespace {

// Adds the heading first and returns the card, so whatever the caller adds to the result lands
// below the title. The reference is to an element the parent already holds.
Element& Section(Element& parent, const std::string& title)
{
    auto& section = parent.Add<Element>();
    section.AddToClassList("section");
    auto& heading = section.Add<Label>(title);
    heading.AddToClassList("heading");
    return section;
}

// Draws squares 16 pixels wide, four to a side, by integer division. Pixel (0, 0) gives 0 + 0,
// even, so it turns green; pixel (16, 0) gives 1 + 0, odd, and keeps the light grey fill.
Engine::Platform::Image Checker()
{
    Engine::Platform::Image image(64, 64, {240, 240, 240, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (((x / 16) + (y / 16)) % 2 == 0)
                image.Set(x, y, {40, 160, 90, 255});
    return image;
}

} // namespace

void BuildUiGallery(UiDocument& document, Engine::Render::TextureStore& textures)
{
    Element& root = document.Root();
    // Empties the root first, so building again doesn't stack a second page under the old one.
    root.Clear();
    auto sheet = std::make_shared<StyleSheet>();
    {
        Style page;
        page.backgroundColor = Color{0.95f, 0.96f, 0.98f, 1};
        page.flexGrow = 1;
        // The selector has a leading dot and AddToClassList takes the name without it; the two
        // must match or the element goes unstyled.
        sheet->Add(".page", page);
        Style content;
        content.Padding(Px(32));
        content.gap = 24;
        sheet->Add(".page-content", content);
        Style section;
        section.backgroundColor = Color::White();
        section.cornerRadius = 16;
        section.Padding(Px(24));
        section.gap = 16;
        section.borderColor = Color{0.85f, 0.87f, 0.91f, 1};
        section.borderWidth = 2;
        sheet->Add(".section", section);
        Style heading;
        heading.fontSize = 30;
        heading.fontWeight = FontWeight::Bold;
        heading.color = Color{0.15f, 0.2f, 0.3f, 1};
        sheet->Add(".heading", heading);
        Style row;
        row.flexDirection = FlexDirection::Row;
        row.gap = 16;
        row.alignItems = Align::Center;
        sheet->Add(".row", row);
        Style swatch;
        swatch.height = Px(90);
        swatch.cornerRadius = 12;
        sheet->Add(".swatch", swatch);
        Style chip;
        chip.backgroundColor = Color{0.93f, 0.55f, 0.18f, 1};
        chip.color = Color::White();
        chip.Padding(Px(12));
        chip.cornerRadius = 20;
        sheet->Add(".chip", chip);
    }
    root.AddStyleSheet(sheet);
    root.style.direction = Direction::RightToLeft;

    auto& page = root.Add<ScrollView>(ScrollViewMode::Vertical, "Page");
    page.AddToClassList("page");
    // The padding and gap belong to the container that holds the scrolled children, while the
    // background and growth stay on the scroll view itself.
    page.ContentContainer().AddToClassList("page-content");

    auto& title = page.Add<Label>("گالری رابط کاربری — UI gallery", "Title");
    title.style.fontSize = 44;
    title.style.fontWeight = FontWeight::Bold;
    title.style.color = Color{0.1f, 0.25f, 0.55f, 1};

    auto& texts = Section(page, "متن‌ها");
    texts.Add<Label>("سلام! به بازی تانک‌ها خوش آمدی.", "PersianLabel");
    texts.Add<Label>("Latin text: The quick brown fox jumps over the lazy dog.", "LatinLabel");
    texts.Add<Label>("امتیاز تو 1250 است و رتبه‌ی ۳ را داری (Level 7)", "MixedLabel");
    auto& rich = texts.Add<Label>("<size=36>بزرگ</size> و کوچک <size=18>small</size>", "RichLabel");
    // The text carries size tags, so this label turns markup on.
    rich.richText = true;
    auto& wrapped = texts.Add<Label>(
        "این یک متن طولانی است که باید در چند خط شکسته شود تا درون کادر جا بگیرد و خواندن آن آسان باشد.", "WrappedLabel");
    wrapped.style.color = Color{0.35f, 0.38f, 0.45f, 1};

    auto& buttons = Section(page, "دکمه‌ها");
    auto& buttonRow = buttons.Add<Element>("Buttons");
    buttonRow.AddToClassList("row");
    buttonRow.Add<Button>("شروع بازی", "StartButton");
    buttonRow.Add<Button>("Settings", "SettingsButton");
    auto& disabled = buttonRow.Add<Button>("غیرفعال", "DisabledButton");
    disabled.SetEnabled(false);

    auto& images = Section(page, "تصویرها");
    auto& swatches = images.Add<Element>("Swatches");
    swatches.style.display = Display::Grid;
    // Four columns for four colours make a single row; a fifth colour would start a second.
    swatches.style.gridColumns = 4;
    swatches.style.gap = 12;
    const Color colours[] = {{0.90f, 0.22f, 0.21f, 1}, {0.20f, 0.60f, 0.86f, 1}, {0.18f, 0.80f, 0.44f, 1},
                             {0.95f, 0.77f, 0.06f, 1}};
    for (const Color& colour : colours) {
        // No sprite is set, so the tint alone supplies the colour.
        auto& swatch = swatches.Add<Image>();
        swatch.AddToClassList("swatch");
        swatch.tintColor = colour;
        swatch.scaleMode = ScaleMode::StretchToFill;
    }
    auto& fills = images.Add<Element>("Fills");
    fills.AddToClassList("row");
    auto& horizontal = fills.Add<Image>("HorizontalFill");
    horizontal.style.width = Px(240);
    horizontal.style.height = Px(40);
    horizontal.style.backgroundColor = Color{0.85f, 0.87f, 0.91f, 1};
    horizontal.tintColor = Color{0.18f, 0.8f, 0.44f, 1};
    horizontal.scaleMode = ScaleMode::StretchToFill;
    horizontal.fillMethod = Engine::Render::FillMode::Horizontal;
    // Fills 0.6 of the 240 pixel width, 144 pixels, starting from the right to suit the reading
    // direction.
    horizontal.fillAmount = 0.6f;
    horizontal.fillOrigin = Engine::Render::FillOrigin::Right;
    auto& radial = fills.Add<Image>("RadialFill");
    radial.style.width = radial.style.height = Px(90);
    radial.tintColor = Color{0.90f, 0.22f, 0.21f, 1};
    radial.scaleMode = ScaleMode::StretchToFill;
    radial.fillMethod = Engine::Render::FillMode::Radial360;
    radial.fillAmount = 0.7f;
    radial.fillOrigin = Engine::Render::FillOrigin::Top;
    // Half of the 90 pixel side, which rounds the square into a circle. The 0.7 fill covers 252 of
    // its 360 degrees.
    radial.style.cornerRadius = 45;
    auto& picture = fills.Add<Image>("Picture");
    // Every call adds a new texture to the store, as no earlier one is looked up.
    picture.sprite.texture = textures.Add(Checker());
    picture.style.width = picture.style.height = Px(90);
    picture.style.cornerRadius = 12;

    auto& controls = Section(page, "کنترل‌ها");
    auto& volume = controls.Add<SliderInt>("صدا", 0, 100, "Volume");
    // Sets the starting value without raising a change event; 65 lies within the slider's 0 to
    // 100.
    volume.SetValueWithoutNotify(65);
    auto& sound = controls.Add<Toggle>("دوربین پویا", "Sound");
    sound.SetValueWithoutNotify(true);
    controls.Add<Toggle>("Music", "Music");
    auto& level = controls.Add<DropdownField>("مرحله", "Level");
    level.choices = {"آموزش", "جزیره", "کویر", "Arctic"};
    // The choices must be filled before this, since front() on an empty list is undefined.
    level.SetValueWithoutNotify(level.choices.front());
    auto& nickname = controls.Add<TextField>("نام", "Nickname");
    nickname.placeholder = "نام خود را بنویسید";
    nickname.maxLength = 20;

    auto& layout = Section(page, "چیدمان راست به چپ");
    auto& seats = layout.Add<Element>("Seats");
    seats.AddToClassList("row");
    // Mixes Persian and Latin digits, so the order of the chips and of the text inside them can
    // both be checked.
    for (const char* text : {"۱ اول", "۲ دوم", "۳ سوم", "4 fourth"}) {
        auto& chip = seats.Add<Label>(text);
        chip.AddToClassList("chip");
    }
}

} // namespace Content::Galleries
