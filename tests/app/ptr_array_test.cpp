// PtrArray: growth, shrinking, removal, clearing and the shared null slot.
#include "app/ptr_array.h"

#include <gtest/gtest.h>

namespace {
// Exercises PtrArray through both its methods and its raw fields, using the addresses of five
// file-level ints as distinct non-null elements that are compared but not dereferenced. Growth is
// checked by a table of cases, and separate tests cover Resize, Get, RemoveAt, Clear and Release.
// Each test has an array of its own, and those that fill one end by calling Release on it.
int a, b, c, d, e;
void* A = &a;
void* B = &b;
void* C = &c;
void* D = &d;
void* E = &e;

struct GrowthCase {
    const char* name;
    int presetCapacity;  // 0 = no explicit Resize
    int presetStep;
    int pushes;
    int expectLastIndex;
    int expectCapacity;
    int expectStep;
};

class PtrArrayGrowth : public ::testing::TestWithParam<GrowthCase> {};

// A push into a full array adds growStep slots: with capacity 10 and step 5 the eleventh push
// returns index 10 and leaves capacity 15, while ten pushes fit without growing. Without a Resize
// the first push sets both capacity and step to 1, so seven pushes end at capacity 7.
TEST_P(PtrArrayGrowth, GrowsLinearly) {
    const GrowthCase& g = GetParam();
    PtrArray array;
    if (g.presetCapacity > 0) {
        ASSERT_TRUE(array.Resize(g.presetCapacity, g.presetStep));
    }
    int last = -2;
    for (int i = 0; i < g.pushes; i++) last = array.Push(A);
    EXPECT_EQ(last, g.expectLastIndex);
    EXPECT_EQ(array.count, g.pushes);
    EXPECT_EQ(array.capacity, g.expectCapacity);
    EXPECT_EQ(array.growStep, g.expectStep);
    array.Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, PtrArrayGrowth,
                         ::testing::Values(GrowthCase{"first_push", 0, 0, 1, 0, 1, 1},
                                           GrowthCase{"second_push", 0, 0, 2, 1, 2, 1},
                                           GrowthCase{"one_at_a_time", 0, 0, 7, 6, 7, 1},
                                           GrowthCase{"eleventh_after_resize", 10, 5, 11, 10, 15, 5},
                                           GrowthCase{"fills_exactly", 10, 5, 10, 9, 10, 5}),
                         [](const ::testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });
}  // namespace

TEST(PtrArray, NewArrayIsEmptyWithStep20) {
    PtrArray array;
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.growStep, 20);
}

TEST(PtrArray, ResizeRejectsBadArgumentsAndSameCapacity) {
    PtrArray array;
    EXPECT_FALSE(array.Resize(0, 5));
    EXPECT_FALSE(array.Resize(5, 0));
    EXPECT_FALSE(array.Resize(-1, 5));
    // The rejected calls must leave the array unallocated, not merely return false.
    EXPECT_EQ(array.items, nullptr);
    ASSERT_TRUE(array.Resize(4, 2));
    array.Push(A);
    void** before = array.items;
    EXPECT_FALSE(array.Resize(4, 9));  // same capacity: nothing changes, not even the step
    EXPECT_EQ(array.items, before);
    EXPECT_EQ(array.growStep, 2);
    array.Release();
}

TEST(PtrArray, ShrinkKeepsFirstElements) {
    PtrArray array;
    for (void* p : {A, B, C, D, E}) array.Push(p);
    // Five elements cut to three slots: count drops from 5 to 3 along with capacity, so D and E
    // are gone.
    ASSERT_TRUE(array.Resize(3, 1));
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.capacity, 3);
    EXPECT_EQ(array.Get(0), A);
    EXPECT_EQ(array.Get(2), C);
    EXPECT_EQ(array.Get(3), nullptr);
    array.Release();
}

TEST(PtrArray, GrowKeepsElementsAndZeroFillsTheRest) {
    PtrArray array;
    array.Push(A);
    array.Push(B);
    ASSERT_TRUE(array.Resize(6, 3));
    EXPECT_EQ(array.Get(0), A);
    EXPECT_EQ(array.Get(1), B);
    // Reads the raw slots, so the nulls seen here are stored in the block and do not come from
    // NullSlot.
    for (int i = 2; i < 6; i++) EXPECT_EQ(array.items[i], nullptr);
    array.Release();
}

TEST(PtrArray, GetOutsideTheSlotsYieldsNullSlot) {
    PtrArray array;
    // Get returns a reference, so comparing addresses shows that the result is the shared slot
    // itself and not just some null pointer.
    EXPECT_EQ(&array.Get(0), &PtrArray::NullSlot);
    array.Push(A);
    EXPECT_EQ(&array.Get(1), &PtrArray::NullSlot);
    EXPECT_EQ(&array.Get(-1), &PtrArray::NullSlot);
    EXPECT_EQ(array.Get(1), nullptr);
    array.Get(5) = B;  // a stray write through the shared slot must not leak into later reads
    EXPECT_EQ(array.Get(7), nullptr);
    array.Release();
}

TEST(PtrArray, RemoveAtKeepsOrderAndNullsTheVacatedSlot) {
    PtrArray array;
    for (void* p : {A, B, C}) array.Push(p);
    array.RemoveAt(1);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array.Get(0), A);
    EXPECT_EQ(array.Get(1), C);
    EXPECT_EQ(array.items[2], nullptr);
    // Indexes past the end or below zero are ignored, so count stays 2.
    array.RemoveAt(5);
    array.RemoveAt(-1);
    EXPECT_EQ(array.count, 2);
    array.Release();
}

TEST(PtrArray, ClearKeepsStorageAndReleaseStartsOver) {
    PtrArray array;
    ASSERT_TRUE(array.Resize(8, 4));
    for (void* p : {A, B, C}) array.Push(p);
    void** block = array.items;
    array.Clear();
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 8);
    EXPECT_EQ(array.items[0], nullptr);
    EXPECT_EQ(array.Push(D), 0);
    EXPECT_EQ(array.items, block);  // no new allocation after Clear

    array.Release();
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
    // Release also drops the step of 4 set above: this push starts from nothing again, with
    // capacity 1 and step 1.
    EXPECT_EQ(array.Push(E), 0);
    EXPECT_EQ(array.capacity, 1);
    EXPECT_EQ(array.growStep, 1);
    array.Release();
}
