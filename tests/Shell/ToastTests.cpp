// Toasts: growing in, closing on their timer or a tap, taps going through the others, colours
// over the template, and the width cap.

#include "Support/LiveRef.h"
#include "Engine/Core/Time.h"
#include "NoticeFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using UI::Toast::ToastManager;
using UI::Toast::ToastMessage;

namespace {

class ToastTests : public Testing::NoticeFixture {
protected:
    static ToastManager& List() { return Testing::Live(ToastManager::Instance); }
    // The EXPECT does not stop the test, so at(0) matters: an empty list throws and fails the
    // test, where [] would be undefined. The reference is to the toast itself and outlives the
    // local list of pointers.
    static ToastMessage& Only()
    {
        auto toasts = List().Toasts();
        EXPECT_EQ(toasts.size(), 1U);
        return *toasts.at(0);
    }
    static bool TapToast(ToastMessage& toast) { return Tap(*List().Document(), *toast.Field()); }
};

TEST_F(ToastTests, AToastGrowsInAndClosesAfterItsDuration)
{
    ToastManager::ShowMessage("کد تایید ارسال شد!", 3.0F, true);
    ToastMessage& toast = Only(); // made within the call
    // Tells when the toast is destroyed; after that the plain reference above must not be used.
    const Ref<ToastMessage> ref(&toast);
    EXPECT_EQ(toast.Text()->text, "کد تایید ارسال شد!");
    Frames(12, 1.0 / 60); // 0.2 s: the height is in, the width half way
    EXPECT_FLOAT_EQ(toast.Field()->style.scale->y, 1.0F);
    EXPECT_LT(toast.Field()->style.scale->x, 1.0F);
    Frames(12, 1.0 / 60);
    EXPECT_FLOAT_EQ(toast.Field()->style.scale->x, 1.0F);

    // 12 + 12 + 150 = 174 frames, just short of the 3 s. The 8 frames after that reach 182, or
    // 3.03 s, when closing must have begun.
    Frames(150, 1.0 / 60); // 2.9 s in all
    EXPECT_FALSE(toast.IsClosing());
    Frames(8, 1.0 / 60);
    EXPECT_TRUE(toast.IsClosing());
    Frames(14, 1.0 / 60); // the 0.2 s close
    EXPECT_FALSE(ref);
    EXPECT_EQ(List().MessagesParent()->ChildCount(), 0U);
}

TEST_F(ToastTests, ATapClosesOnlyAToastThatAsksForIt)
{
    ToastManager::ShowMessage("شماره تلفن اشتباه وارد شده است!", 5.0F, true);
    ToastManager::ShowMessage("پیام سرور", 2.0F, false);
    // Half a second, so both toasts have grown to full size before their bounds are used for taps.
    Frames(30);
    auto toasts = List().Toasts();
    ASSERT_EQ(toasts.size(), 2U);
    ToastMessage& tappable = *toasts[0];
    ToastMessage& passing = *toasts[1];
    const Ref<ToastMessage> tappableRef(&tappable);

    EXPECT_FALSE(TapToast(passing)) << "the tap goes through to what lies below";
    EXPECT_FALSE(passing.IsClosing());
    EXPECT_TRUE(TapToast(tappable));
    EXPECT_TRUE(tappable.IsClosing());
    // 0.1 s, about half way through the close. If the second tap or Close restarted it, the toast
    // would last until 0.3 s and still be there at the check 10 frames later, at 0.27 s.
    Frames(6);
    TapToast(tappable); // a second tap on a closing toast changes nothing
    tappable.Close();
    Frames(10);
    EXPECT_FALSE(tappableRef);
    EXPECT_EQ(List().Toasts().size(), 1U);

    // 136 frames in all, or 2.27 s, which covers the other toast's 2 s and its 0.2 s close.
    Frames(90); // past the other's 2 s, and its close
    EXPECT_TRUE(List().Toasts().empty());
}

TEST_F(ToastTests, GivenColoursReplaceOnlyTheirPartOfTheTemplate)
{
    const Color red{1, 0, 0, 1};
    // The first optional colour is the field's and is left out; the second is the text's.
    ToastManager::ShowMessage("متن قرمز", 5.0F, true, std::nullopt, red);
    ToastMessage& toast = Only();
    EXPECT_EQ(toast.Field()->style.backgroundColor, List().toastTemplate.FieldColor);
    EXPECT_EQ(toast.Text()->style.color, red);
}

TEST_F(ToastTests, TextsWiderThanTheCapAreCapped)
{
    const std::string shortText = "حله";
    const std::string longText = "برای ورود به حساب باید شماره تلفن خود را وارد کنید!";
    ToastManager::ShowMessage(shortText, 5.0F, true);
    ToastManager::ShowMessage(longText, 5.0F, true);
    // The cap is already decided by the first layouts, before the toasts have grown in; the widths
    // are measured later.
    Frames(2);
    auto toasts = List().Toasts();
    ASSERT_EQ(toasts.size(), 2U);
    EXPECT_FALSE(toasts[0]->WidthCapped());
    EXPECT_TRUE(toasts[1]->WidthCapped());
    Frames(30);
    EXPECT_LT(toasts[0]->Text()->LayoutRect().width, 460.0F);
    EXPECT_FLOAT_EQ(toasts[1]->Text()->LayoutRect().width, 460.0F);
    EXPECT_GT(toasts[1]->Text()->LayoutRect().height, toasts[0]->Text()->LayoutRect().height) << "it wraps";
}

TEST_F(ToastTests, OddDurationsAndAMissingListAreHarmless)
{
    ToastManager::ShowMessage("منفی", -4.0F, false);
    const Ref<ToastMessage> ref(&Only());
    // A third of a second leaves room for the closing animation, which runs even when the duration
    // is negative.
    Frames(20);
    EXPECT_FALSE(ref) << "a negative duration closes at once";

    Time::timeScale = 0; // the timer runs on game time: a paused game holds the toast
    ToastManager::ShowMessage("مکث", 1.0F, false);
    const Ref<ToastMessage> paused(&Only());
    // Two seconds of real time, twice the toast's duration, yet no game time has passed.
    Frames(120);
    EXPECT_TRUE(paused);
    // The scale is a static value, so it is put back before the test goes on.
    Time::timeScale = 1;

    GameObject::Destroy(List().gameObject());
    // The frame lets the destruction take effect. The message after it is dropped, and the empty
    // Instance shows that no new list was made for it.
    Frame();
    ToastManager::ShowMessage("بی‌صاحب", 1.0F, true);
    EXPECT_FALSE(ToastManager::Instance);
}

} // namespace
