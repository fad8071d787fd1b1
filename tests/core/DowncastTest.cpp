/*
 * Checks that checkedDowncast returns the target object for an exact or a further derived type,
 * and null for an unrelated type or a null pointer.
 */
#include "core/Downcast.h"

#include <gtest/gtest.h>

namespace {

struct DowncastBase {
    virtual ~DowncastBase() = default;
};
struct DowncastOther {
    virtual ~DowncastOther() = default;
    int padding = 0;
};
// The base is not the first one, so a cast must move the pointer.
struct DowncastTarget : DowncastOther, DowncastBase {};
struct DowncastDerived : DowncastTarget {};
struct DowncastSibling : DowncastBase {};

TEST(CheckedDowncast, ExactDerivedUnrelatedAndNull)
{
    DowncastTarget target;
    DowncastDerived derived;
    DowncastSibling sibling;
    DowncastBase *asBase = &target;
    EXPECT_EQ(vtl::checkedDowncast<DowncastTarget>(asBase), &target);
    asBase = &derived;
    // The expected address is the DowncastTarget part of the derived object, which static_cast
    // works out without any run-time check.
    EXPECT_EQ(vtl::checkedDowncast<DowncastTarget>(asBase), static_cast<DowncastTarget *>(&derived));
    asBase = &sibling;
    // The sibling shares the base but is no DowncastTarget, so the run-time type must be
    // consulted.
    EXPECT_EQ(vtl::checkedDowncast<DowncastTarget>(asBase), nullptr);
    EXPECT_EQ(vtl::checkedDowncast<DowncastTarget>(static_cast<DowncastBase *>(nullptr)), nullptr);
}

} // namespace
