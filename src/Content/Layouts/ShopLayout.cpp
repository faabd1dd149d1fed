/*
 * Builds the two selling pages and the rows that go into them. A page builder lays out paper,
 * heading, scroll view and a hidden loading line, then hands back pointers to the parts that
 * change. Row builders are called later with a list to add to; each makes a card from the same
 * pieces (picture, text column, action button) and returns pointers to fill. Pictures and most
 * texts start empty, and no tap handlers are attached here, so the caller supplies the data and
 * the behaviour.
 */
#include "Content/Layouts/ShopLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Muted{0.4f, 0.4f, 0.46f, 1};
// Slightly see-through, unlike the opaque paper of the same name in the dialogs' style sheet. The
// two are separate constants and do not follow each other.
constexpr Color Paper{0.98f, 0.95f, 0.88f, 0.96f};
constexpr Color CardColor{1, 0.99f, 0.96f, 1};
constexpr Color Line{0.8f, 0.7f, 0.55f, 1};
constexpr Color Buy{0.2f, 0.62f, 0.3f, 1};
// Has the same values as the shared Accent, but is its own constant: changing Accent leaves the
// claim button as it is.
constexpr Color Claim{0.93f, 0.55f, 0.18f, 1};
constexpr Color Offer{0.85f, 0.2f, 0.25f, 1};

// The page's paper, its heading and a scroll view over the rest of it.
ScrollView& Page(Element& page, const char* heading, const char* listName)
{
    page.style.backgroundColor = Paper;
    page.style.direction = Direction::RightToLeft;
    page.style.paddingTop = Px(28);
    // The page itself takes taps, so one that lands between the cards stops at the page.
    page.pickingMode = PickingMode::Position;
    auto& title = AddText(page, "", "PageTitle", 64, Ink);
    title.text = heading;
    title.style.fontWeight = FontWeight::Bold;
    title.style.textAlign = TextAlign::Center;
    auto& list = page.Add<ScrollView>(ScrollViewMode::Vertical, listName);
    // Takes the height left under the heading.
    list.style.flexGrow = 1;
    list.style.marginTop = Px(20);
    // Spacing goes on the content container, which holds the scrolled items, so the bottom padding
    // scrolls with them and shows after the last card.
    auto& content = list.ContentContainer();
    content.style.gap = 26;
    content.style.paddingLeft = content.style.paddingRight = Px(36);
    content.style.paddingBottom = Px(36);
    return list;
}

// The line lies outside the page's flow, so showing or hiding it never moves the list. Left and
// right are both 0 to stretch it over the page's width, which lets the centred text sit in the
// middle.
Label& Loading(Element& page, const char* name)
{
    auto& loading = AddText(page, "", name, 46, Muted);
    loading.text = "در حال بارگذاری...";
    loading.style.position = Position::Absolute;
    loading.style.left = Px(0);
    loading.style.right = Px(0);
    loading.style.top = Px(420);
    loading.style.textAlign = TextAlign::Center;
    loading.style.display = Display::None;
    return loading;
}

// A row's card: right to left, the picture first.
Element& Card(Element& list, const char* name)
{
    // Rows of one kind share the same name, so a lookup by name cannot tell them apart; the
    // pointers a row builder returns can.
    auto& card = list.Add<Element>(name);
    card.style.flexDirection = FlexDirection::Row;
    card.style.direction = Direction::RightToLeft;
    card.style.alignItems = Align::Center;
    card.style.gap = 26;
    card.style.Padding(Px(24));
    card.style.backgroundColor = CardColor;
    card.style.borderColor = Line;
    card.style.borderWidth = 4;
    card.style.cornerRadius = 30;
    return card;
}

// Makes a square slot of fixed size with no sprite in it. The size holds while the picture is
// still to come, so the texts beside it do not jump.
Image& Picture(Element& card, const char* name, float size)
{
    auto& image = card.Add<Image>(name);
    image.style.width = Px(size);
    image.style.height = Px(size);
    image.pickingMode = PickingMode::Ignore;
    return image;
}

// The texts between the picture and the button, taking the room left.
Element& Texts(Element& card)
{
    auto& texts = card.Add<Element>("Texts");
    texts.style.flexGrow = 1;
    // Starting from zero width and growing, the column gets just what the picture and the button
    // leave. Sized by its content instead, a long text could widen the column and squeeze its
    // neighbours.
    texts.style.width = Px(0);
    texts.style.gap = 10;
    texts.pickingMode = PickingMode::Ignore;
    return texts;
}

Image& CoinIcon(Element& parent, float size)
{
    auto& icon = parent.Add<Image>("CoinIcon");
    icon.style.width = Px(size);
    icon.style.height = Px(size);
    icon.pickingMode = PickingMode::Ignore;
    // The sprite may be missing. The icon then becomes a plain disc in the coin colour: a size of
    // 52 gets a radius of 26.
    if (const auto sprite = Content::Sprites::FindSprite("Icons/Coin")) {
        icon.sprite = *sprite;
    } else {
        icon.style.cornerRadius = size / 2;
        icon.tintColor = Coin;
    }
    return icon;
}

// A number of coins after the coin's picture.
Label& CoinAmount(Element& parent, const char* name, float size)
{
    // The row takes the longer name, such as "FreeCoinAmountRow", which leaves the plain
    // "FreeCoinAmount" to the label that holds the number.
    auto& row = parent.Add<Element>(std::string(name) + "Row");
    row.style.flexDirection = FlexDirection::Row;
    row.style.alignItems = Align::Center;
    row.style.gap = 10;
    row.pickingMode = PickingMode::Ignore;
    CoinIcon(row, size);
    auto& amount = AddText(row, "", name, size, Ink);
    // The card runs right to left; the number is set the other way so that its digits and any sign
    // keep their order.
    amount.style.direction = Direction::LeftToRight;
    return amount;
}

// The button's own text stays empty because its content is added as children, which allows an icon
// beside the label. Without the zero shrink, a long text in the card could narrow the button below
// its width.
Button& ActionButton(Element& card, const char* name, Color color, float width)
{
    auto& button = card.Add<Button>("", name);
    button.style.width = Px(width);
    button.style.height = Px(120);
    button.style.flexShrink = 0;
    button.style.flexDirection = FlexDirection::Row;
    button.style.direction = Direction::RightToLeft;
    button.style.justifyContent = Justify::Center;
    button.style.alignItems = Align::Center;
    button.style.gap = 12;
    button.style.cornerRadius = 28;
    button.style.backgroundColor = color;
    return button;
}

// The label comes from AddText and so ignores picking, which leaves taps on the words to the
// button. It also stays on one line, so a long price runs on rather than wrapping.
Label& ButtonText(Button& button, const char* name, float size)
{
    auto& label = AddText(button, "", name, size, Color::White());
    label.style.fontWeight = FontWeight::Bold;
    label.style.whiteSpace = WhiteSpace::NoWrap;
    return label;
}

// Gives back the whole section and not its title, so hiding the result hides the heading as well.
Element& Section(Element& list, const char* name, const char* heading)
{
    auto& section = list.Add<Element>(name);
    section.style.gap = 20;
    auto& title = AddText(section, "", "SectionTitle", 48, Ink);
    title.text = heading;
    title.style.fontWeight = FontWeight::Bold;
    return section;
}

// Rows get a container apart from the section's heading, so emptying the container leaves the
// heading in place.
Element& Rows(Element& section, const char* name)
{
    auto& rows = section.Add<Element>(name);
    rows.style.gap = 22;
    return rows;
}

} // namespace

ShopPageElements BuildShopPage(Element& page)
{
    ShopPageElements e;
    e.list = &Page(page, "فروشگاه جعبه‌ها", "ShopItems");
    e.loading = &Loading(page, "ShopLoading");
    return e;
}

// The pointers belong to the tree under the list and must not be used once the row is removed. The
// description has to be written to both description and descriptionShadow, or the outline will not
// match the text.
ShopRowElements AddShopRow(Element& list)
{
    ShopRowElements e;
    auto& card = Card(list, "ShopItem");
    e.root = &card;
    e.image = &Picture(card, "ShopItemImage", 200);
    auto& texts = Texts(card);
    e.name = &AddText(texts, "", "ShopItemName", 52, Ink);
    e.name->style.fontWeight = FontWeight::Bold;
    auto& description = texts.Add<Element>("ShopItemDescription");
    description.pickingMode = PickingMode::Ignore;
    // The outline copy lies under the text, a little down and to the side.
    e.descriptionShadow = &AddText(description, "", "ShopItemDescriptionShadow", 40, Color{0.85f, 0.78f, 0.66f, 1});
    // Being absolute, the copy adds no height, and the real text alone sizes the box. Left 2 with
    // right -2 shifts it without changing its width: in a box 400 wide it spans 2 to 402, still
    // 400, so both copies wrap at the same words.
    e.descriptionShadow->style.position = Position::Absolute;
    e.descriptionShadow->style.left = Px(2);
    e.descriptionShadow->style.right = Px(-2);
    e.descriptionShadow->style.top = Px(2);
    e.description = &AddText(description, "", "ShopItemDescriptionText", 40, Muted);
    // A light button, so that a price too dear for the user's coins stands out in red.
    e.buyButton = &ActionButton(card, "ShopBuyButton", Color{0.92f, 0.98f, 0.92f, 1}, 230);
    e.buyButton->style.borderColor = Buy;
    e.buyButton->style.borderWidth = 5;
    // Added before the price, so in a button that runs right to left the coin stands to the right
    // of the number.
    CoinIcon(*e.buyButton, 52);
    e.price = &ButtonText(*e.buyButton, "ShopPrice", 48);
    e.price->style.color = Color{0.1f, 0.42f, 0.18f, 1};
    e.price->style.direction = Direction::LeftToRight;
    return e;
}

// Both sections sit in the same scroll view and scroll as one list. The rows go into freeCoinsList
// and packsList, not into the sections themselves.
CoinShopPageElements BuildCoinShopPage(Element& page)
{
    CoinShopPageElements e;
    auto& list = Page(page, "خرید سکه", "CoinShopList");
    auto& gifts = Section(list, "FreeCoinsSection", "هدیه‌ها");
    // Hidden with its heading, so a page without gifts shows no empty section; the caller must
    // show it once there are gift rows.
    gifts.style.display = Display::None;
    e.freeCoinsSection = &gifts;
    e.freeCoinsList = &Rows(gifts, "FreeCoinItems");
    auto& packs = Section(list, "CoinPacksSection", "بسته‌های سکه");
    e.packsList = &Rows(packs, "CoinShopItems");
    e.loading = &Loading(page, "CoinShopLoading");
    return e;
}

FreeCoinRowElements AddFreeCoinRow(Element& list)
{
    FreeCoinRowElements e;
    auto& card = Card(list, "FreeCoinItem");
    e.root = &card;
    e.icon = &Picture(card, "FreeCoinIcon", 140);
    auto& texts = Texts(card);
    e.name = &AddText(texts, "", "FreeCoinName", 48, Ink);
    e.name->style.fontWeight = FontWeight::Bold;
    e.amount = &CoinAmount(texts, "FreeCoinAmount", 44);
    e.claimButton = &ActionButton(card, "FreeCoinClaimButton", Claim, 250);
    e.claimLabel = &ButtonText(*e.claimButton, "FreeCoinClaimLabel", 44);
    // The one text set here; the caller may replace it through claimLabel.
    e.claimLabel->text = "دریافت";
    return e;
}

CoinShopRowElements AddCoinShopRow(Element& list)
{
    CoinShopRowElements e;
    auto& card = Card(list, "CoinShopItem");
    e.root = &card;
    e.image = &Picture(card, "CoinShopImage", 190);
    auto& texts = Texts(card);
    auto& name = texts.Add<Element>("CoinShopNameBox");
    name.pickingMode = PickingMode::Ignore;
    e.nameStroke = &AddText(name, "", "CoinShopNameStroke", 50, Color{0.85f, 0.78f, 0.66f, 1});
    // The stroke and the name must keep the same size and weight, since the stroke only works as
    // an outline if its letters fall behind the name's. The caller writes the same text to both.
    e.nameStroke->style.fontWeight = FontWeight::Bold;
    e.nameStroke->style.position = Position::Absolute;
    e.nameStroke->style.left = Px(3);
    e.nameStroke->style.right = Px(-3);
    e.nameStroke->style.top = Px(3);
    e.name = &AddText(name, "", "CoinShopName", 50, Ink);
    e.name->style.fontWeight = FontWeight::Bold;
    e.amount = &CoinAmount(texts, "CoinShopAmount", 48);
    e.amount->style.fontWeight = FontWeight::Bold;
    e.offer = &AddText(texts, "", "CoinShopOffer", 40, Offer);
    e.offer->richText = true;
    e.offer->style.fontWeight = FontWeight::Bold;
    // A hidden element takes no room, so a pack without an offer has no gap in its text column.
    // Setting the text is not enough: the display has to be switched too.
    e.offer->style.display = Display::None;
    e.buyButton = &ActionButton(card, "CoinShopBuyButton", Buy, 300);
    e.price = &ButtonText(*e.buyButton, "CoinShopPrice", 42);
    e.price->richText = true;
    return e;
}

} // namespace Content::Layouts
