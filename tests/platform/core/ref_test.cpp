// A Ref reads empty once its target is gone, however the target went and whatever takes its
// place afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace ta::test {
namespace {

struct Thing : Trackable {
    using Trackable::retire;
};

enum class Gone { Retired, Destroyed };

class RefGoneTest : public ::testing::TestWithParam<Gone> {
protected:
    static void letGo(std::unique_ptr<Thing>& thing) {
        if (GetParam() == Gone::Retired) thing->retire();
        else thing.reset();
    }
};

TEST_P(RefGoneTest, ARefToAGoneTargetStaysEmptyWhenANewTargetIsTrackedAfterIt) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> toFirst = first.get();
    Ref<Thing> copy = toFirst;
    ASSERT_EQ(copy.get(), first.get());

    letGo(first);
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(copy);

    // Later targets are tracked in the room the first one left: the old Refs stay empty.
    std::vector<std::unique_ptr<Thing>> later;
    std::vector<Ref<Thing>> toLater;
    for (int i = 0; i < 3; ++i) {
        later.push_back(std::make_unique<Thing>());
        toLater.emplace_back(later.back().get());
    }
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(copy);
    for (size_t i = 0; i < later.size(); ++i) EXPECT_EQ(toLater[i].get(), later[i].get());

    // A Ref made to a retired target is empty from the start.
    if (first) {
        EXPECT_FALSE(Ref<Thing>(first.get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RefGoneTest, ::testing::Values(Gone::Retired, Gone::Destroyed),
                         [](const auto& info) { return info.param == Gone::Retired ? "Retired" : "Destroyed"; });

TEST(Ref, ACopiedTargetIsTrackedApartFromItsOriginal) {
    Thing original;
    Ref<Thing> toOriginal = &original;
    Thing copy = original;
    Ref<Thing> toCopy = &copy;
    copy.retire();
    EXPECT_FALSE(toCopy);
    EXPECT_EQ(toOriginal.get(), &original);
}

}  // namespace
}  // namespace ta::test
