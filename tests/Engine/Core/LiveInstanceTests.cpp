/*
 * Checks which component holds a LiveInstance when several of one class claim it, under FirstWins
 * with three kinds of refusal and under NewestWins. Service claims in Awake and releases in
 * OnDestroy, so the order of creation is the order of claims, and destroying an object followed by
 * a frame passes on or empties the place. Each combination of policy and refusal is a class of its
 * own with its own static Instance, and tests that use the same one rely on it being empty when
 * they start.
 */
#include "Engine/Core/LiveInstance.h"
#include "Support/EngineFixture.h"

#include <string>

using namespace Engine::Core;

namespace {

// One class per policy and refusal, as each service class has its own place.
template <InstancePolicy Policy, WhenRefused Refused>
class Service : public Component {
public:
    static inline LiveInstance<Service, Policy> Instance;
    // The outcome of the claim made in Awake. It is not updated later: a component that moves up
    // from the line still has false here.
    bool holds = false;

protected:
    void Awake() override
    {
        // Resolved at compile time because the two policies are claimed differently: FirstWins
        // takes a refusal and reports success, while a NewestWins claim is given only the
        // component.
        if constexpr (Policy == InstancePolicy::FirstWins) {
            holds = Instance.Claim(*this, Refused);
        } else {
            Instance.Claim(*this);
            holds = true;
        }
    }
    // Refused and waiting components come through here too, so a release by one of them must not
    // empty the holder's place.
    void OnDestroy() override { Instance.Release(*this); }
};

struct FirstWinsCase {
    const char* name;
    bool refusedIsDestroyed;
    // Tells StayInert from WaitInLine: both leave the second object alone, but only the line gives
    // it the place afterwards.
    const char* holderOnceTheFirstIsGone;
};

class LiveInstanceTests : public Testing::EngineFixture {
protected:
    template <class T>
    static T& Make(const std::string& name)
    {
        return GameObject::Create(name).AddComponent<T>();
    }
    template <class T>
    static std::string Holder()
    {
        T* holder = T::Instance.Get();
        return holder != nullptr ? holder->gameObject().Name() : std::string("none");
    }

    template <WhenRefused Refused>
    void CheckFirstWins(const FirstWinsCase& c)
    {
        using S = Service<InstancePolicy::FirstWins, Refused>;
        SCOPED_TRACE(c.name);
        auto& first = Make<S>("first");
        auto& second = Make<S>("second");
        EXPECT_TRUE(first.holds);
        EXPECT_FALSE(second.holds);
        EXPECT_EQ(Holder<S>(), "first");
        // Read before a frame has passed, so the refusal has to mark the object during the claim
        // itself.
        EXPECT_EQ(second.gameObject().IsDestroying(), c.refusedIsDestroyed);
        EXPECT_TRUE(S::Instance.Claim(first)) << "the holder may claim again";
        GameObject::Destroy(first.gameObject());
        Frame();
        EXPECT_EQ(Holder<S>(), c.holderOnceTheFirstIsGone);
    }
};

TEST_F(LiveInstanceTests, FirstWinsKeepsThePlaceAndTheRefusedDoWhatTheirClaimSays)
{
    CheckFirstWins<WhenRefused::DestroyObject>({"destroys its object", true, "none"});
    CheckFirstWins<WhenRefused::StayInert>({"stays inert", false, "none"});
    CheckFirstWins<WhenRefused::WaitInLine>({"waits in line", false, "second"});
}

TEST_F(LiveInstanceTests, TheLineSkipsClaimantsThatAreGoneOrGoing)
{
    using S = Service<InstancePolicy::FirstWins, WhenRefused::WaitInLine>;
    auto& first = Make<S>("a");
    auto& gone = Make<S>("b");
    auto& going = Make<S>("c");
    Make<S>("d");
    GameObject::Destroy(gone.gameObject());
    Frame();
    EXPECT_EQ(Holder<S>(), "a") << "a waiting claimant that goes leaves the holder alone";
    GameObject::Destroy(going.gameObject());
    // Whichever of the two is torn down first, c must not receive the place. With b already gone,
    // d is next.
    GameObject::Destroy(first.gameObject()); // both in the same frame
    Frame();
    EXPECT_EQ(Holder<S>(), "d");
}

TEST_F(LiveInstanceTests, NewestWinsTakesThePlaceAndLeavesItEmptyWhenItGoes)
{
    using S = Service<InstancePolicy::NewestWins, WhenRefused::DestroyObject>;
    Make<S>("older");
    auto& newer = Make<S>("newer");
    EXPECT_EQ(Holder<S>(), "newer");
    // A reference to the component that holds the place now; it must turn empty when that
    // component goes.
    const Ref<S> kept = S::Instance;
    EXPECT_EQ(kept.Get(), &newer);
    GameObject::Destroy(newer.gameObject());
    Frame();
    EXPECT_FALSE(S::Instance);
    EXPECT_FALSE(kept);
    EXPECT_EQ(Holder<S>(), "none") << "the older one does not come back";
}

} // namespace
