// Cutting a limb in two and bending a sprite at a joint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TestWorld.h"
#include "engine/render/Material.h"
#include "game/Area/BreakSpriteRender.h"
#include "game/Area/SpliceBody.h"
#include "game/damage/HolesShader.h"
#include "game/damage/SpriteHoles.h"
#include "GoreTestSupport.h"

using namespace game;
using engine::Vector2;
using engine::Vector4;
using goretest::Limb;

namespace {

// `lineY` is the height of the cut in the limb's local frame, where the limb runs from -1 to 0.
// Since a cut can remove its own reaction when the frame ends, the tests read the returned pointer
// right after the hit, before stepping again.
SpliceBody* AddSplice(Limb& l, SpliceBody::Action action, float lineY, float impulse = 0) {
    auto* s = l.spriteObject->AddComponent<SpliceBody>();
    s->action = action;
    s->body = l.body;
    s->splicePoint = {0, lineY};
    s->impulse = impulse;
    goretest::AddArea(l, s);
    return s;
}

// The struck point is the centre of the area and does not set the height of the cut, which comes
// from `splicePoint`: a hit at -0.5 can cut at -0.6.
void Hit(Limb& l) { l.areas->HitTestAreas({0, -0.5f}, 1, static_cast<const engine::Object*>(nullptr)); }

}  // namespace

TEST(GoreSplice, SplitsBodyMassAndSpriteAndKeepsHolesOnBothSides) {
    engine::TestWorld world(3);
    // Halves that have been cut are kept in a static registry. Clearing it keeps the results of
    // other tests from being found here.
    SpriteWithDamage::ClearRegistry();
    Limb l = goretest::MakeLimb("Arm", 2.0f);
    // Two bullet holes: one in the upper part (row 80), one in the lower part (row 20).
    HolesShader::Register();
    l.render->SetMaterial(engine::Material::Create(HolesShader::kName));
    engine::Material* m = l.render->material().get();
    // The holes are stored as fractions of the texture, so these sizes have to match the 20 x 100
    // sprite of `MakeLimb`; 0.8 of 100 rows is row 80.
    m->SetInt("_WidthMainTex", 20);
    m->SetInt("_HeightMainTex", 100);
    m->SetVector(SpriteHoles::SlotName(1), Vector4(0.5f, 0.8f, 1, 1));
    m->SetVector(SpriteHoles::SlotName(2), Vector4(0.5f, 0.2f, 1, 1));
    // The pivot is at row 100 and the sprite has 100 pixels per unit, so a line at -0.6 falls 60
    // rows lower, at row 40.
    SpliceBody* splice = AddSplice(l, SpliceBody::Action::Split, -0.6f, 1.0f);
    world.Step();
    Hit(l);

    // An assertion that stops the test, because the next lines dereference the new body.
    ASSERT_TRUE(splice->newBody);
    engine::Rigidbody2D* lower = splice->newBody.get();
    EXPECT_EQ(lower->gameObject()->name(), "ArmBodySplice");
    // The limb's mass 2 is shared by collider area: 0.6 of the length above, 0.4 below.
    EXPECT_NEAR(l.body->mass(), 1.2f, 1e-3f);
    EXPECT_NEAR(lower->mass(), 0.8f, 1e-3f);
    // Split: the upper part gets (0, impulse), the lower (0, -0.2 impulse), as impulses.
    EXPECT_NEAR(l.body->velocity().y, 1.0f / 1.2f, 1e-3f);
    // Each impulse acts on the mass the part has after the sharing: -0.2 / 0.8 = -0.25 for the
    // lower part. With the old mass of 2 it would be -0.1.
    EXPECT_NEAR(lower->velocity().y, -0.2f / 0.8f, 1e-3f);

    // Sprite halves: 40 rows below the line, 60 above, each on its own renderer.
    ASSERT_TRUE(splice->createdRender);
    const engine::Sprite& down = *splice->createdRender->sprite();
    const engine::Sprite& up = *l.render->sprite();
    EXPECT_EQ(down.texture()->height(), 40);
    EXPECT_EQ(up.texture()->height(), 60);
    // `RowSprite` writes the row number into red. The top row of the lower half is source row 39
    // and the bottom row of the upper half is source row 40, so no row is lost or doubled at the
    // cut.
    EXPECT_EQ(down.texture()->GetPixel32(3, 39).r, 39);
    EXPECT_EQ(up.texture()->GetPixel32(3, 0).r, 40);
    // The pivot stays on the same source pixel: the top edge of the limb.
    EXPECT_FLOAT_EQ(up.pivot().y, 60.0f);
    // The lower half has just 40 rows, so its pivot at 100 lies outside its own picture. That
    // keeps it in place without moving its object. The upper half loses 40 rows from below, hence
    // 100 - 40 = 60.
    EXPECT_FLOAT_EQ(down.pivot().y, 100.0f);
    EXPECT_EQ(splice->createdRender->gameObject()->name(), "ArmSpriteRSplice");

    // Holes: each half keeps the one that lies in it.
    const Vector4 upHole = l.render->material()->GetVector(SpriteHoles::SlotName(1));
    const Vector4 upGone = l.render->material()->GetVector(SpriteHoles::SlotName(2));
    const Vector4 downHole = splice->createdRender->material()->GetVector(SpriteHoles::SlotName(2));
    const Vector4 downGone = splice->createdRender->material()->GetVector(SpriteHoles::SlotName(1));
    // Row 80 is 40 rows above the cut in a half of 60 rows. The plain quotient 0.6667 would fail
    // this tolerance; the expected value is 0.66.
    EXPECT_NEAR(upHole.y, 0.66f, 1e-4f);
    // Row 20 in a half of 40 rows gives 20 / 40 = 0.5.
    EXPECT_NEAR(downHole.y, 0.5f, 1e-4f);
    // A hole outside the half leaves zeros in its slot and the others do not move up: the lower
    // half still has its hole in slot 2.
    EXPECT_EQ(upGone.x + upGone.y, 0.0f);
    EXPECT_EQ(downGone.x + downGone.y, 0.0f);

    world.Step();
    EXPECT_FALSE(l.spriteObject->GetComponent<SpliceBody>()) << "a Split cut removes the reaction";
}

TEST(GoreSplice, ModesHingeOrPushAndSecondCutReusesHalves) {
    // One way of cutting and whether it should leave the two parts joined by a hinge.
    struct Case {
        SpliceBody::Action action;
        bool hinge;
    };
    const Case cases[] = {{SpliceBody::Action::Break, true},
                          {SpliceBody::Action::Split, false},
                          {SpliceBody::Action::BreakAndSplit, true},
                          {SpliceBody::Action::MeatJointAndSplit, true}};
    engine::TestWorld world(5);
    SpriteWithDamage::ClearRegistry();
    // Remembers the lower half from the first pass. It serves later passes both as the expected
    // result and as the way back to the uncut sprite.
    engine::SpritePtr firstDown;
    int i = 0;
    for (const Case& c : cases) {
        // `MakeLimb` draws a new sprite for each limb, and the halves are registered per source
        // sprite. The later limbs therefore get the first one's source below; otherwise there
        // would be nothing to share.
        Limb l = goretest::MakeLimb("Leg" + std::to_string(i++));
        // Every limb shows the same sprite, as zombies of one kind do.
        if (firstDown) l.render->SetSprite(SpriteWithDamage::GetSourceSprite(firstDown));
        SpliceBody* s = AddSplice(l, c.action, -0.36f, 2.0f);
        world.Step();
        Hit(l);
        ASSERT_TRUE(s->createdRender);
        if (!firstDown) firstDown = s->createdRender->sprite();
        else EXPECT_EQ(s->createdRender->sprite(), firstDown) << "equal cuts share one texture";
        EXPECT_EQ(static_cast<bool>(s->hingeJoint2D), c.hinge);
        if (c.hinge) {
            EXPECT_EQ(s->hingeJoint2D->limits().min, -60.0f);
            EXPECT_EQ(s->hingeJoint2D->limits().max, 60.0f);
            // `l.body` stays with the upper part, so the hinge ties the new part back to the
            // original body.
            EXPECT_EQ(s->hingeJoint2D->connectedBody(), l.body);
        }
    }
    // The record is named after the line in hundredths: -0.36 becomes -36.
    EXPECT_TRUE(SpriteWithDamage::HasDamage(SpriteWithDamage::GetSourceSprite(firstDown).get(), "spliceDown-36"));
}

TEST(GoreSplice, IdsRoundHalvesToEvenAndLineOutsideSpriteCutsNothing) {
    // 0.125 gives 12.5, which goes down to the even 12, while 0.135 gives 13.5, which goes up to
    // the even 14. Rounding halves up would turn the first into 13.
    EXPECT_EQ(SpliceBody::HalfId(true, 0.125f), "spliceDown12");
    EXPECT_EQ(SpliceBody::HalfId(false, 0.135f), "spliceUp14");
    EXPECT_EQ(SpliceBody::HalfId(true, -0.36f), "spliceDown-36");

    engine::TestWorld world(1);
    Limb l = goretest::MakeLimb("Arm");
    // On a limb of length 1 the middle 85 % leaves 0.075 at each end, so cuts are possible from
    // -0.925 to -0.075.
    SpliceBody* s = AddSplice(l, SpliceBody::Action::Split, -0.97f);  // outside the middle 85 %
    world.Step();
    Hit(l);
    EXPECT_FALSE(s->newBody);
    // A refused cut still switches the reaction off, while the body and the sprite stay whole.
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(l.render->sprite()->texture()->height(), 100);
}

TEST(GoreSplice, AfterOneCutTheBodysOtherCutsTakeNoHits) {
    engine::TestWorld world(2);
    Limb l = goretest::MakeLimb("Arm");
    SpliceBody* first = AddSplice(l, SpliceBody::Action::Split, -0.5f);
    auto* second = l.spriteObject->AddComponent<SpliceBody>();
    // The shared body is what links the two cuts; each has its own area and its own line.
    second->body = l.body;
    second->splicePoint = {0, -0.3f};
    AreaBody& other = goretest::AddArea(l, second, "cut2");
    // The single hit of 1 cannot use up a health of 5, so if this area is off afterwards, the
    // first cut must have switched it off.
    other.health = 5;
    world.Step();
    Hit(l);
    EXPECT_TRUE(first->newBody);
    EXPECT_FALSE(other.enabled);
    EXPECT_FALSE(second->enabled());
}

TEST(GoreBreak, BendSwapsInBentCopyAndSecondBodyReusesIt) {
    engine::TestWorld world(4);
    SpriteWithDamage::ClearRegistry();
    BreakSpriteRender::areaEnabled = true;
    // Builds a limb ready to bend. Without a sprite it keeps its own new one; with one it shares
    // that sprite, which decides whether an earlier bend can be found again.
    auto makeBent = [&](const engine::SpritePtr& sprite) {
        Limb l = goretest::MakeLimb("Shin");
        if (sprite) l.render->SetSprite(sprite);
        auto* poly = l.spriteObject->AddComponent<engine::PolygonCollider2D>();
        poly->SetPoints(goretest::Box(-0.1f, -1.0f, 0.1f, 0.0f));
        poly->SetIsTrigger(true);
        auto* b = l.spriteObject->AddComponent<BreakSpriteRender>();
        b->pivotPoint = {0, 0};
        b->pivotChild = {0, -0.9f};
        // The bend point lies 0.04 beside the straight line between the two pivots, which is what
        // gives the limb its kink.
        b->splicePoint = {0.04f, -0.5f};
        b->bloodHolePoint = {0, -0.5f};
        b->trigger = poly;
        goretest::AddArea(l, b);
        return std::make_pair(l, poly);
    };
    auto [a, polyA] = makeBent(nullptr);
    // Keeps the unbent sprite at hand, since the hit puts another one on the renderer. It is
    // needed for the registry check and for the second limb.
    const engine::SpritePtr source = a.render->sprite();
    world.Step();
    Hit(a);
    const engine::SpritePtr bent = a.render->sprite();
    ASSERT_NE(bent, source);
    EXPECT_TRUE(SpriteWithDamage::HasDamage(source.get(), "break4-500"));
    // Points off the line turned; the bent outline differs from the box.
    EXPECT_NE(polyA->points(), goretest::Box(-0.1f, -1.0f, 0.1f, 0.0f));

    auto [b, polyB] = makeBent(source);
    world.Step();
    // Taken just before the second hit, so an equal count afterwards proves that the reuse added
    // no record.
    const size_t records = SpriteWithDamage::sprites.size();
    Hit(b);
    EXPECT_EQ(b.render->sprite(), bent) << "the registered bend is reused";
    // The sprite is shared but each limb has its own trigger, so the outline has to be bent again
    // even when the picture is reused.
    EXPECT_EQ(polyB->points(), polyA->points());
    EXPECT_EQ(SpriteWithDamage::sprites.size(), records);
    world.Step();
    EXPECT_FALSE(b.spriteObject->GetComponent<BreakSpriteRender>());
}

TEST(GoreBreak, SwitchOffLeavesSpriteAndPointOnLineMovesWithoutTurning) {
    engine::TestWorld world(4);
    Limb l = goretest::MakeLimb("Thigh");
    auto* b = l.spriteObject->AddComponent<BreakSpriteRender>();
    b->pivotChild = {0, -0.9f};
    b->splicePoint = {0, -0.5f};
    goretest::AddArea(l, b);
    world.Step();
    const engine::SpritePtr before = l.render->sprite();
    BreakSpriteRender::areaEnabled = false;
    Hit(l);
    // The switch is static, so it is turned back on before the checks.
    BreakSpriteRender::areaEnabled = true;
    EXPECT_EQ(l.render->sprite(), before);
    // A hit while switched off does not use the reaction up; it stays enabled.
    EXPECT_TRUE(b->enabled());

    // The pivots lie on x = 0 and the bend point is 0.25 to the right of that line. The first
    // point is level with the bend point, so it is just shifted: 0.1 + 0.25 = 0.35, with its
    // height unchanged.
    const auto pts =
        BreakSpriteRender::BendPoints({{0.1f, -0.5f}, {0.3f, 0.2f}, {0.3f, -0.8f}}, {0.25f, -0.5f}, {0, 0}, {0, -1});
    EXPECT_FLOAT_EQ(pts[0].x, 0.35f);
    EXPECT_FLOAT_EQ(pts[0].y, -0.5f);
}
