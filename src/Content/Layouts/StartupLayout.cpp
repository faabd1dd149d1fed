/*
 * Builds the start-up scene's loading screen and its two login dialogs, and returns pointers
 * through which the caller drives them. The loading screen is visible as soon as it is built,
 * while the dialogs and the covers inside them start hidden. Order matters within a parent: what
 * is added later lies over what came before, which is how the bar lies on the background and a
 * cover on its dialog. Both builders add the shared style sheet to the root, so neither needs the
 * other to have run.
 */
#include "Content/Layouts/StartupLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Midnight{0.09f, 0.13f, 0.24f, 1};

// A cover over a panel while its request is out: dims it and takes its taps.
Element& Cover(Element& parent, const char* name)
{
    auto& cover = parent.Add<Element>(name);
    // Filling the parent also takes the cover out of the dialog's column, so it lies over the
    // fields instead of being stacked below them.
    FillParent(cover);
    cover.style.backgroundColor = Color{1, 1, 1, 0.7f};
    // Matches the corner radius of the dialog class, so the cover does not stick out past the
    // rounded corners.
    cover.style.cornerRadius = 36;
    cover.style.justifyContent = Justify::Center;
    cover.style.alignItems = Align::Center;
    cover.style.display = Display::None;
    auto& text = cover.Add<Label>("لطفاً صبر کنید…", std::string(name) + "Text");
    text.style.fontSize = 48;
    text.style.color = Ink;
    // Only the text lets taps through; the cover under it still takes them, which blocks the
    // fields and buttons while it is shown.
    text.pickingMode = PickingMode::Ignore;
    return cover;
}

// The dialogs run right to left, while phone numbers and codes are typed left to right, so the
// field sets its own direction.
TextField& Field(Element& parent, const char* name, const char* placeholder, int maxLength)
{
    auto& field = parent.Add<TextField>("", name);
    field.placeholder = placeholder;
    field.maxLength = maxLength;
    field.style.height = Px(120);
    field.style.fontSize = 52;
    field.style.direction = Direction::LeftToRight;
    field.style.textAlign = TextAlign::Center;
    return field;
}

// Returns the shade and not the inner dialog, so the caller shows or hides the whole panel with
// one element. The dialog gets the shade's name plus "Dialog", as "LoginPanel" gives
// "LoginPanelDialog", and is found again by that name.
Element& Dialog(Element& root, const char* shadeName)
{
    auto& shade = AddShadedDialog(root, shadeName, std::string(shadeName) + "Dialog").shade;
    // Set on this shade alone, so the dimming in the shared class stays for other dialogs. The
    // shade still spans the screen, but the picture behind it keeps its full brightness.
    shade.style.backgroundColor = Color{0, 0, 0, 0};
    return shade;
}

} // namespace

LoadingScreenElements BuildLoadingScreen(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    LoadingScreenElements e;
    auto& screen = root.Add<Element>("LoadingScreen");
    FillParent(screen);
    e.root = &screen;

    auto& background = screen.Add<Image>("Background");
    FillParent(background);
    // No sprite is set here, so the tint gives the plain dark colour to start with. It stays on
    // the image until something changes it.
    background.tintColor = Midnight;
    background.scaleMode = ScaleMode::ScaleAndCrop;
    background.pickingMode = PickingMode::Ignore;
    e.background = &background;

    auto& title = screen.Add<Label>("تانک و تاس", "Title");
    title.style.position = Position::Absolute;
    title.style.left = Px(0);
    title.style.right = Px(0);
    title.style.top = Percent(22);
    title.style.fontSize = 120;
    title.style.fontWeight = FontWeight::Bold;
    title.style.textAlign = TextAlign::Center;
    title.style.color = Sand;
    title.pickingMode = PickingMode::Ignore;

    auto& bar = screen.Add<Element>("LoadingBar");
    bar.style.position = Position::Absolute;
    bar.style.left = Percent(15);
    bar.style.right = Percent(15);
    bar.style.bottom = Px(260);
    bar.style.height = Px(44);
    bar.style.cornerRadius = 22;
    bar.style.backgroundColor = Color{1, 1, 1, 0.18f};
    // Cuts the square-ended fill to the bar's rounded shape, whose radius of 22 is half its height
    // of 44.
    bar.style.overflow = Overflow::Hidden;
    auto& fill = bar.Add<Image>("LoadingBarFill");
    FillParent(fill);
    fill.tintColor = Sand;
    fill.fillMethod = Engine::Render::FillMode::Horizontal;
    fill.fillOrigin = Engine::Render::FillOrigin::Left;
    // The fill has the bar's full size from the start, and progress is shown by raising this
    // amount, which uncovers it from the left. Its width is not meant to change.
    fill.fillAmount = 0;
    fill.scaleMode = ScaleMode::StretchToFill;
    e.barFill = &fill;

    auto& version = screen.Add<Label>("", "VersionText");
    version.style.position = Position::Absolute;
    version.style.left = Px(40);
    version.style.bottom = Px(40);
    version.style.fontSize = 36;
    version.style.direction = Direction::LeftToRight;
    version.style.color = Color{1, 1, 1, 0.6f};
    version.pickingMode = PickingMode::Ignore;
    e.version = &version;
    return e;
}

LoginPanelElements BuildLoginPanels(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    LoginPanelElements e;

    auto& login = Dialog(root, "LoginPanel");
    // The lookup result is used at once without a check, so this name must stay equal to the one
    // Dialog puts together.
    auto& loginDialog = *login.Q<Element>("LoginPanelDialog");
    auto& heading = loginDialog.Add<Label>("ورود به بازی", "Heading");
    heading.AddToClassList("dialog-heading");
    auto& guest = loginDialog.Add<Button>("ورود به عنوان مهمان", "LoginAsGuestButton");
    guest.AddToClassList("primary-button");
    // The underscore is needed because "or" is an operator word in C++ and cannot be a name.
    auto& or_ = loginDialog.Add<Label>("یا با شماره تلفن", "Or");
    or_.style.fontSize = 44;
    or_.style.textAlign = TextAlign::Center;
    or_.style.color = Ink;
    e.phoneNumberInput = &Field(loginDialog, "PhoneNumberInput", "09xxxxxxxxx", 20);
    auto& phone = loginDialog.Add<Button>("دریافت کد تایید", "LoginWithNumberButton");
    phone.AddToClassList("secondary-button");
    e.loginPanel = &login;
    // Added last so that it covers the fields and buttons above; anything added to the dialog
    // after it would lie over the cover.
    e.loginPanelLoading = &Cover(loginDialog, "LoginPanelLoading");
    e.guestButton = &guest;
    e.phoneButton = &phone;

    auto& verify = Dialog(root, "VerifyPanel");
    auto& verifyDialog = *verify.Q<Element>("VerifyPanelDialog");
    // The prompt over its outline copy, as two labels in one cell.
    auto& prompt = verifyDialog.Add<Element>("VerifyPrompt");
    // Both labels inside are absolute and give the cell no height. Without this minimum it would
    // collapse and the prompt would run into the code field; a prompt taller than 150 pixels does
    // not stretch it either.
    prompt.style.minHeight = Px(150);
    auto& stroke = prompt.Add<Label>("", "VerifyPanelTextStroke");
    FillParent(stroke);
    // Replaces the zeros from FillParent. The width stays at 100 percent, so the copy moves 3
    // pixels right and down and wraps just as the text does.
    stroke.style.left = Px(3);
    stroke.style.top = Px(3);
    stroke.style.fontSize = 46;
    stroke.style.whiteSpace = WhiteSpace::Normal;
    stroke.style.textAlign = TextAlign::Center;
    stroke.style.color = Color{0, 0, 0, 0.15f};
    auto& text = prompt.Add<Label>("", "VerifyPanelText");
    // Keep the size, wrapping and alignment equal to the stroke's, or the two copies drift apart.
    // The caller must also write each prompt to both labels.
    FillParent(text);
    text.style.fontSize = 46;
    text.style.whiteSpace = WhiteSpace::Normal;
    text.style.textAlign = TextAlign::Center;
    text.style.color = Ink;
    // The limit of 5 matches the five dashes of the placeholder; change them together.
    e.verificationCodeInput = &Field(verifyDialog, "VerificationCodeInput", "-----", 5);
    auto& confirm = verifyDialog.Add<Button>("تایید", "VerifyButton");
    confirm.AddToClassList("primary-button");
    e.verifyPanel = &verify;
    e.verifyPanelLoading = &Cover(verifyDialog, "VerifyPanelLoading");
    e.verifyText = &text;
    e.verifyTextStroke = &stroke;
    e.verifyButton = &confirm;
    return e;
}

} // namespace Content::Layouts
