// The object base: defaults, the collision test, the ground shadow and deletion through the base.
#include "objects/object.h"

#include <gtest/gtest.h>

#include "objects/enemy.h"
#include "objects/explosion.h"
#include "objects/player.h"
#include "objects/shot.h"
#include "render/animation_store.h"
#include "tests/objects/object_fixture.h"

namespace {
// A bare object: only the base's own operations.
class Plain : public Object {
public:
    // The empty bodies ensure that only base code and the test itself change the fields.
    void Update() override {}
    void DrawShadow() override {}
    void Draw() override {}
};

// The position is the centre and the sizes are half extents, so halfWidth 25 at x = 0 covers -25
// to 25.
struct Box {
    float x, y, halfWidth, halfHeight;
};

// A pair of boxes and the one answer expected whichever box is passed first.
struct OverlapCase {
    const char* name;
    Box a;
    Box b;
    bool collide;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

Plain Make(const Box& box) {
    Plain p;
    p.x = box.x;
    p.y = box.y;
    p.halfWidth = box.halfWidth;
    p.halfHeight = box.halfHeight;
    return p;
}

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Closed means that touching edges count as a hit. Boxes of half width 25 at x = 0 and x = 50 meet
// at 25 and collide; at 50.5 the second starts at 25.5 and they do not.
TEST_P(Overlap, ClosedRectanglesBothWays) {
    const OverlapCase& c = GetParam();
    Plain a = Make(c.a), b = Make(c.b);
    EXPECT_EQ(BoxesOverlap(a, b), c.collide);
    EXPECT_EQ(BoxesOverlap(b, a), c.collide);
}

// The halves used for the gaps are exact in float, so no rounding blurs the edge cases. The cross
// case has no corner of either box inside the other, so a test of corners alone would miss it.
// Each name also becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Overlap,
    ::testing::Values(OverlapCase{"same_box", {10, 10, 6, 4}, {10, 10, 6, 4}, true},
                      OverlapCase{"right_edge_touches_left_edge", {0, 0, 25, 3}, {50, 2, 25, 3}, true},
                      OverlapCase{"bottom_edge_touches_top_edge", {0, 0, 25, 3}, {10, 6, 25, 3}, true},
                      OverlapCase{"corners_touch", {0, 0, 6, 4}, {12, 8, 6, 4}, true},
                      OverlapCase{"half_pixel_gap_horizontally", {0, 0, 25, 3}, {50.5f, 0, 25, 3}, false},
                      OverlapCase{"half_pixel_gap_vertically", {0, 0, 25, 3}, {0, 6.5f, 25, 3}, false},
                      OverlapCase{"overlap_in_x_only", {0, 0, 25, 3}, {10, 20, 25, 3}, false},
                      OverlapCase{"overlap_in_y_only", {0, 0, 6, 4}, {100, 1, 6, 4}, false},
                      OverlapCase{"one_box_inside_the_other", {100, 100, 25, 3}, {100, 100, 6, 2}, true},
                      OverlapCase{"cross_without_corner_inside", {100, 100, 25, 3}, {100, 100, 3, 25}, true},
                      OverlapCase{"point_inside", {100, 100, 0, 0}, {98, 101, 6, 4}, true},
                      OverlapCase{"point_on_edge", {104, 100, 0, 0}, {98, 101, 6, 4}, true},
                      OverlapCase{"point_outside", {104.5f, 100, 0, 0}, {98, 101, 6, 4}, false},
                      OverlapCase{"two_equal_points", {7, 7, 0, 0}, {7, 7, 0, 0}, true},
                      OverlapCase{"far_apart", {0, 0, 25, 3}, {400, 300, 6, 4}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(ObjectBase, StartsEmptyAndStoresAnyDirection) {
    Plain p;
    EXPECT_EQ(p.direction, None);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.halfWidth, 0.0f);
    EXPECT_EQ(p.halfHeight, 0.0f);
    // The base stores the number without a range check, so code that reads direction has to cope
    // with values that name none.
    for (int d : {7, -1, 3, -20}) {
        p.SetDirection(d);
        EXPECT_EQ(p.direction, d);
    }
    p.SetPosition(-3.5f, 9.25f);
    p.halfWidth = 4.0f;
    p.halfHeight = 2.0f;
    EXPECT_EQ(p.x, -3.5f);
    EXPECT_EQ(p.y, 9.25f);
    // Direction, position and half sizes all hold other values by now, so each check below shows
    // that Init really reset the field.
    p.Init();
    EXPECT_EQ(p.direction, None);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.halfWidth, 0.0f);
    EXPECT_EQ(p.halfHeight, 0.0f);
}

class GroundShadow : public ObjectTest {};

// The order of adding and truncating matters: -37.5 + 38 = 0.5 gives 0, while truncating first
// would give -37 + 38 = 1. Rounding down would also fail, since -40.5 + 38 = -2.5 must give -2.
struct ShadowCase {
    float x, y;
    int queuedX, queuedY;  // truncated toward zero after adding the 38-pixel drop
};

TEST_F(GroundShadow, PlayerAndLivingEnemyQueueTheShadowBelowTheirFeet) {
    const ShadowCase cases[] = {
        {100.9f, 200.5f, 100, 238}, {-10.7f, -40.5f, -10, -2}, {0.0f, -38.9f, 0, 0}, {5.5f, -37.5f, 5, 0}};
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        Player player;
        Enemy enemy;
        Object* objects[] = {&player, &enemy};
        for (Object* object : objects) {
            // Player and enemy are measured separately, so the first one's shadow must be gone
            // before the second is drawn.
            Recycle();
            object->SetPosition(c.x, c.y);
            object->DrawShadow();
            std::vector<DrawCommand> queued = Queued();
            ASSERT_EQ(queued.size(), 1u);
            const DrawCommand& s = queued[0];
            EXPECT_EQ(s.textureId, 9);
            EXPECT_EQ(s.x, c.queuedX);
            EXPECT_EQ(s.y, c.queuedY);
            // Texture 9 has no frames in the fixture, so these numbers are the size of the texture
            // itself.
            EXPECT_EQ(s.width, 66);  // the whole picture at its own size
            EXPECT_EQ(s.height, 15);
            EXPECT_EQ(s.srcX, 0);
            EXPECT_EQ(s.srcY, 0);
            EXPECT_EQ(s.srcWidth, 66);
            EXPECT_EQ(s.srcHeight, 15);
            EXPECT_EQ(s.flip, 0);
            EXPECT_EQ(s.colour, 0xFFFFFFFFu);
            EXPECT_EQ(s.anchor, 8);
        }
        // Frees the slots claimed by this case's objects before the next case builds new ones.
        ClearAll();
    }
}

TEST_F(GroundShadow, ShotsExplosionsAndDyingEnemiesHaveNone) {
    Shot shot(DroppedCan);
    shot.SetPosition(100, 100);
    Explosion explosion;
    explosion.SetPosition(100, 100);
    Enemy enemy;
    enemy.SetPosition(100, 100);
    enemy.dying = true;
    enemy.dyingTicks = 60;
    Object* objects[] = {&shot, &explosion, &enemy};
    for (Object* object : objects) object->DrawShadow();
    // The loop varies age because a dying enemy must have no shadow at any point of its blink.
    for (int age = 0; age < 20; age++) {  // whether or not the blink shows the body
        enemy.age = age;
        enemy.DrawShadow();
    }
    // Nothing was recycled on the way, so this one check covers all 23 DrawShadow calls.
    EXPECT_TRUE(Queued().empty());
}

// Deleting an explosion does not free its slot: the animation plays on with its six frames and can
// still be drawn by id. Here the slot is given back by ClearAll in the fixture's TearDown.
TEST_F(GroundShadow, DeletingThroughTheBaseLeavesAnimationsAlone) {
    Object* explosion = new Explosion();
    explosion->SetPosition(50, 60);
    // The id must be read before the delete, as the checks afterwards have only the slot to go by.
    const int slot = static_cast<Explosion*>(explosion)->animation;
    ASSERT_GE(slot, 0);
    delete explosion;
    EXPECT_TRUE(IsPlaying(slot));
    EXPECT_EQ(animationStore->slots[slot].visible, 1);
    EXPECT_EQ(animationStore->slots[slot].frames.count, 6);
    DrawAnimation(slot);
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0].x, 50);
}
}  // namespace
