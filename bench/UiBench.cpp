// Client UI costs per frame: a document of about 300 elements styled, laid out and painted into a
// draw list (no GPU), and the shaping of one Persian line with and without the shaping cache.
// The match display's own shape (seat cards, footer, race bar, timer, quick chat, tank choice,
// settings and a hand of cards, about 250 elements) is measured as a whole frame with its
// animations running: the card tweens and a popup clip stepped on the frame clock, then the
// document updated and painted. Moving a card between parents while keeping its place costs two
// layouts of the document; BM_HudLayout is its baseline.

#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiAnimation.h"
#include "Engine/UI/UiDocument.h"
#include "Engine/UI/UiTweens.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine::UI;

// Four seat cards, a footer and a list of rows: about the size of the match display.
void BuildDocument(UiDocument& document)
{
    // The two-class rule goes in before the plain .bar rule and both set a background, so filled
    // bars stay green only because the more specific selector outranks the later one.
    auto sheet = std::make_shared<StyleSheet>();
    Style card;
    card.backgroundColor = Color{0.2f, 0.2f, 0.25f, 1};
    card.Padding(Px(8));
    card.cornerRadius = 12;
    card.gap = 4;
    sheet->Add(".card", card);
    Style filled;
    filled.backgroundColor = Color{0.2f, 0.8f, 0.3f, 1};
    sheet->Add(".bar.bar-filled", filled);
    Style bar;
    bar.width = Px(30);
    bar.height = Px(10);
    bar.backgroundColor = Color{0.4f, 0.4f, 0.4f, 1};
    sheet->Add(".bar", bar);
    Element& root = document.Root();
    root.AddStyleSheet(sheet);
    root.style.direction = Direction::RightToLeft;

    auto& profiles = root.Add<Element>("Profiles");
    profiles.style.flexDirection = FlexDirection::Row;
    profiles.style.gap = 8;
    // Each seat adds ten elements: the card, its name, the health row with four bars, and the gems
    // row with two labels. Four seats make 40.
    for (int seat = 0; seat < 4; ++seat) {
        auto& profile = profiles.Add<Element>("Profile" + std::to_string(seat));
        profile.AddToClassList("card");
        profile.style.flexGrow = 1;
        profile.Add<Label>("بازیکن " + std::to_string(seat + 1), "Name");
        auto& health = profile.Add<Element>("HealthBar");
        health.style.flexDirection = FlexDirection::Row;
        health.style.gap = 2;
        for (int i = 0; i < 4; ++i) {
            auto& b = health.Add<Element>();
            b.AddToClassList("bar");
            // Two of the four bars get the extra class, so each health row has elements matching
            // one bar rule and elements matching both.
            b.EnableInClassList("bar-filled", i < 2);
        }
        auto& gems = profile.Add<Element>("Gems");
        gems.style.flexDirection = FlexDirection::Row;
        gems.Add<Label>("12", "Count");
        gems.Add<Label>("1.5x", "Multiplier");
    }
    auto& list = root.Add<Element>("List");
    list.style.flexGrow = 1;
    list.style.gap = 4;
    // Each row is five elements, so 52 rows give 260. With the 40 of the seats, the two containers
    // and the root that is 303, before any children the controls make for themselves. Change this
    // count to resize the benchmark.
    for (int row = 0; row < 52; ++row) {
        auto& item = list.Add<Element>();
        item.AddToClassList("card");
        item.style.flexDirection = FlexDirection::Row;
        item.Add<Label>("ردیف " + std::to_string(row), "Text");
        auto& icon = item.Add<Image>();
        icon.style.width = icon.style.height = Px(24);
        icon.tintColor = Color{0.9f, 0.6f, 0.1f, 1};
        item.Add<Button>("خرید", "Buy");
        // Prices run from 0 to 7650, so no two rows share a price text, just as no two share a row
        // label.
        item.Add<Label>(std::to_string(row * 150), "Price");
    }
}

void BM_DocumentFrame(benchmark::State& state)
{
    UiDocument document;
    document.SetScreen({1080, 1920});
    BuildDocument(document);
    Engine::Text::GlyphAtlas atlas;
    Engine::Render::DrawList list;
    std::size_t elements = 0;
    // A lambda cannot name itself, so it receives itself as the first argument. The explicit void
    // return type is needed because the recursive call comes before a return type could be
    // deduced.
    auto count = [&](auto& self, const Element& e) -> void {
        ++elements;
        for (const auto& child : e.Children())
            self(self, *child);
    };
    count(count, document.Root());
    // Nothing in the document is changed between passes, so this measures a still display. The
    // list is emptied before each paint, which makes the quad counter read after the loop that of
    // a single frame.
    for (auto _ : state) {
        list.Clear();
        document.Update();
        document.Paint(list, atlas);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_DocumentFrame)->Unit(benchmark::kMicrosecond);

// Counts the element itself plus its whole subtree, so a leaf gives 1. The recursion goes as deep
// as the tree.
std::size_t CountElements(const Element& e)
{
    std::size_t n = 1;
    for (const auto& child : e.Children())
        n += CountElements(*child);
    return n;
}

// Returns the new child, not the parent, so calls nest from the outside in. The size is set inline
// because BuildHud adds no style sheet that could supply it.
Element& Sized(Element& parent, const std::string& name, float width, float height)
{
    Element& e = parent.Add<Element>(name);
    e.style.width = Px(width);
    e.style.height = Px(height);
    return e;
}

Element& Row(Element& parent, const std::string& name)
{
    Element& e = parent.Add<Element>(name);
    e.style.flexDirection = FlexDirection::Row;
    e.style.gap = 4;
    return e;
}

// The match display, element for element as the views build it, with six cards in the hand.
struct Hud {
    // These point into the document's tree and own nothing, so a Hud must not be used after its
    // UiDocument is gone.
    Element* hand = nullptr;
    Element* detail = nullptr;
    Element* popup = nullptr;
    // In the order they were added to the hand; BM_HudReparentKeepingPlace picks one by index.
    std::vector<Element*> cards;
};

Hud BuildHud(UiDocument& document)
{
    Hud hud;
    Element& root = document.Root();
    root.style.direction = Direction::RightToLeft;
    Element& header = root.Add<Element>("Header");
    Element& progress = Row(header, "ProgressBar");
    Element& bars = Row(progress, "Bars");
    // The inner call makes the segment under the bars, the outer one puts a mask inside it, and
    // the fill goes inside the mask: three levels and 15 elements for five segments.
    for (int i = 0; i < 5; ++i)
        Sized(Sized(bars, "Segment", 160, 20), "Mask", 160, 20).Add<Image>("Fill");
    for (int seat = 0; seat < 4; ++seat)
        Sized(progress, "Pointer", 32, 32).Add<Image>("Color");
    header.Add<Button>("", "SettingsButton");
    Element& profiles = Row(root.Add<Element>("ProfilesArea"), "Profiles");
    // A seat here is 18 elements against ten in BuildDocument, so four seats account for 72.
    for (int seat = 0; seat < 4; ++seat) {
        Element& card = profiles.Add<Element>("Profile");
        card.style.flexGrow = 1;
        card.Add<Image>("Outline");
        card.Add<Element>("NameBackground").Add<Label>("بازیکن " + std::to_string(seat + 1), "Name");
        Element& health = Row(card, "HealthBar");
        health.Add<Image>("TankIcon");
        for (int i = 0; i < 6; ++i)
            Sized(health, "", 24, 10).EnableInClassList("bar-filled", i < 3);
        Element& gems = Row(card, "Gems");
        gems.Add<Label>("12", "Count");
        gems.Add<Label>("1.5x", "Multiplier");
        Element& chat = card.Add<Element>("ChatBox");
        chat.Add<Label>("سلام!", "Text");
        chat.Add<Image>("Image");
    }
    Element& footer = root.Add<Element>("Footer");
    footer.style.flexGrow = 1;
    footer.style.justifyContent = Justify::FlexEnd;
    Element& bottom = footer.Add<Element>("BottomPanel");
    Element& self = bottom.Add<Element>("SelfProfile");
    Row(self, "Gems").Add<Label>("0", "Count");
    self.Add<Label>("0", "Multiplier");
    Element& selfHealth = Row(self.Add<Element>("Health"), "HealthBar");
    for (int i = 0; i < 6; ++i)
        Sized(selfHealth, "", 30, 12);
    self.Add<Element>("ChatBox").Add<Label>("", "Text");
    bottom.Add<Element>("PatternMask").Add<Image>("Pattern");
    Element& timer = bottom.Add<Element>("Timer");
    // Add returns the new image, so the second image becomes a child of the first, not its
    // sibling.
    Sized(timer, "Bar", 359, 16).Add<Image>("Fill").Add<Image>("FillImage");
    timer.Add<Label>("00:30", "Text");
    bottom.Add<Element>("TankPreviewFrame").Add<Image>("Noise");
    footer.Add<Button>("رد کردن نوبت", "SkipButton");
    hud.hand = &Row(footer, "Hand");
    // Each card is six elements: the sized outer box, the body that grows to fill it, and the
    // body's four children. The outer box is what gets recorded, so tweens and parent changes
    // carry the whole card along.
    for (int i = 0; i < 6; ++i) {
        Element& card = Sized(*hud.hand, "Card", 120, 170);
        Element& body = card.Add<Image>("Body");
        body.style.flexGrow = 1;
        body.Add<Label>("مین", "Name");
        body.Add<Label>("5", "Cost");
        body.Add<Image>("Icon");
        body.Add<Element>("Overlay");
        hud.cards.push_back(&card);
    }
    Element& chatMenu = root.Add<Element>("ChatMenu");
    // Absolute position takes the menu out of the root's flow, so it takes no room from the
    // header, profiles and footer.
    chatMenu.style.position = Position::Absolute;
    chatMenu.style.flexDirection = FlexDirection::Row;
    // The eight 135-wide images below already add up to 1080, the full screen width, so they
    // cannot share one line with the six text buttons.
    chatMenu.style.flexWrap = Wrap::Wrap;
    for (int i = 0; i < 6; ++i)
        chatMenu.Add<Button>().Add<Label>("آفرین", "Text");
    chatMenu.Add<Element>("Break");
    for (int i = 0; i < 8; ++i)
        Sized(chatMenu.Add<Button>(), "Image", 135, 135);
    Element& choice = Row(root.Add<Element>("TankSelection"), "Cards");
    for (int i = 0; i < 3; ++i) {
        Element& tank = choice.Add<Button>();
        tank.Add<Image>("Picture");
        tank.Add<Label>("تانک", "Name");
    }
    Element& settings = root.Add<Element>("SettingsMenu");
    settings.Add<SliderInt>("SfxSlider");
    settings.Add<SliderInt>("MusicSlider");
    Element& camera = Row(settings, "CMButtons");
    camera.Add<Button>("خاموش", "Off");
    camera.Add<Button>("روشن", "On");
    settings.Add<Button>("رد کردن آموزش", "SkipTutorialButton");
    hud.detail = &Sized(root, "CardDetail", 300, 420);
    hud.detail->style.position = Position::Absolute;
    // Centres the 300-wide view on the 1080-wide screen: (1080 - 300) / 2 = 390.
    hud.detail->style.left = Px(390);
    hud.detail->style.top = Px(600);
    hud.popup = &Sized(root, "Popup", 600, 120);
    hud.popup->style.position = Position::Absolute;
    hud.popup->Add<Label>("نوبت اضافه", "Text");
    return hud;
}

// A frame of the display in the middle of a match: every card sliding and scaling, the popup's clip
// playing, then the document updated and painted.
void BM_HudFrame(benchmark::State& state)
{
    UiDocument document;
    document.SetScreen({1080, 1920});
    Hud hud = BuildHud(document);
    UiAnimator animator(*hud.popup);
    UiAnimationClip clip;
    clip.name = "Popup";
    clip.length = 2;
    clip.loop = true;
    // Keys are time and value: the popup widens from 0 to 1 over the first 0.3 seconds and fades
    // from 1 to 0 between 1.5 and 2, ending with the clip. At 60 steps a second one loop takes 120
    // frames, so the result averages moving and resting stretches.
    clip.Add("", UiProperty::ScaleX, {{0, 0}, {0.3f, 1}}).Add("", UiProperty::Opacity, {{1.5f, 1}, {2, 0}});
    animator.AddClip(clip);
    animator.Play("Popup");
    Engine::Text::GlyphAtlas atlas;
    Engine::Render::DrawList list;
    auto& tweens = Engine::Tween::TweenManager::Main();
    // Brings styles and layout up to date before timing starts, so the loop does not pay for the
    // first pass over a new document.
    document.Update();
    for (Element* card : hud.cards) {
        // Endless back-and-forth loops keep all 12 tweens, two per card, alive however many
        // iterations the library chooses; tweens that finished would make the later frames
        // cheaper. A slide turns after 24 frames and a scale after 12.
        SlideIn(*card, {0, -100}, 0.4f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
        Scale(*card, 0.9f, 0.2f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
    for (auto _ : state) {
        // A fixed step of 1/60 second makes the animation independent of how fast the machine
        // runs. Tweens and clip move first so that the update and paint below work on this frame's
        // values.
        tweens.Step(1.0f / 60, 1.0f / 60);
        animator.Advance(1.0f / 60);
        list.Clear();
        document.Update();
        document.Paint(list, atlas);
        benchmark::DoNotOptimize(list.quads.data());
    }
    // The manager is shared by the whole process while the cards die with the local document.
    // Endless tweens left behind would still refer to them when the manager is next stepped, for
    // instance when the library calls this function again with more iterations.
    tweens.KillAll();
    state.counters["elements"] = static_cast<double>(CountElements(document.Root()));
    state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudLayout(benchmark::State& state)
{
    UiDocument document;
    document.SetScreen({1080, 1920});
    // The returned pointers are not needed; the document keeps the elements.
    BuildHud(document);
    for (auto _ : state)
        document.Layout();
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);

// A card opened into the detail view and put back into the hand, each keeping its drawn place.
void BM_HudReparentKeepingPlace(benchmark::State& state)
{
    UiDocument document;
    document.SetScreen({1080, 1920});
    Hud hud = BuildHud(document);
    // The card needs a laid-out place before the first move, since that place is what the move has
    // to keep.
    document.Update();
    Element& card = *hud.cards[2];
    for (auto _ : state) {
        card.SetParent(*hud.detail);
        // Putting the card back lets every pass start from the hand. A pass is therefore two
        // moves, so set its time against four runs of BM_HudLayout, not two.
        card.SetParent(*hud.hand);
    }
    // The library multiplies the 2 by the iterations and divides by the time, giving moves per
    // second: 1000 iterations in half a second show as 4000.
    state.counters["moves"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HudReparentKeepingPlace)->Unit(benchmark::kMicrosecond);

// Mixes joined letters, a zero-width non-joiner, a Persian digit and a Latin one, so the shaper
// meets more than a plain right-to-left run.
const std::string PersianLine = "بازی تانک‌ها با ۴ بازیکن و 3 دور شروع شد!";  // about 40 characters

void BM_ShapePersianLineUncached(benchmark::State& state)
{
    auto& shaper = Engine::Text::TextShaper::Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(shaper.ShapeUncached(PersianLine, Engine::Text::TextStyle{.Size = 24}));
}
BENCHMARK(BM_ShapePersianLineUncached)->Unit(benchmark::kMicrosecond);

void BM_ShapePersianLineCached(benchmark::State& state)
{
    // Same shared shaper, text and size as the uncached benchmark, so the gap between the two is
    // what the cache saves. At most the first call has to shape the line.
    auto& shaper = Engine::Text::TextShaper::Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(&shaper.Shape(PersianLine, Engine::Text::TextStyle{.Size = 24}));
}
BENCHMARK(BM_ShapePersianLineCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
