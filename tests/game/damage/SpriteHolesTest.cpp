// Bullet holes as material slots: the first hole, growth, the same-frame rule, large holes,
// a full table, holes beyond a corner, the meat layer, moving and clearing holes, and the
// guards against bad materials and lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Shader.h"
#include "game/damage/DamageTestSupport.h"
#include "game/damage/HolesShader.h"
#include "game/damage/SpriteHoles.h"

using namespace game;
using damage_test::SolidSprite;
using engine::Vector2;
using engine::Vector4;

namespace {

const engine::Color32 kSkin{200, 150, 100, 255};

// These fields are static, so they outlive a test. Left alone, a remembered shader name, slot
// table or hit time from one test would steer the next.
void ResetHoleState() {
    SpriteHoles::lastHolesTest = false;
    SpriteHoles::lastShaderName.clear();
    SpriteHoles::lastHoleTime = 0;
    SpriteHoles::materialGetVector.clear();
    SpriteHoles::lastMaterialName.clear();
    SpriteHoles::hitRenders.clear();
    SpriteHoles::meatRender = nullptr;
}

// Fixture for one test or one table row: a world, a template holes material and a weapon. Rows of
// a table build a new one each time, so no holes or remembered state pass from one row to the
// next.
struct Holes {
    engine::TestWorld world;
    engine::MaterialPtr holes;
    // Far to the left on the x axis, so a shot at a sprite near the origin travels almost straight
    // along +x and "farther from the weapon" means a larger pixel x.
    Vector2 weapon{-10, 0};

    Holes() {
        ResetHoleState();
        HolesShader::Register();
        holes = engine::Material::Create(HolesShader::kName);
        holes->SetFloat("_WidthHoleTex", 10);  // a hole of scale 1 has a radius of 5 pixels
        holes->SetFloat("_PixelPerUnit", 100);
        world.Step();  // game time moves on from 0
    }
    // The body runs before the members are destroyed, so the static references to renderers are
    // dropped while the world still exists.
    ~Holes() { ResetHoleState(); }

    // A 100x100 sprite with its pivot at the centre: pixel (px, py) lies at ((px-50)/100, (py-50)/100).
    engine::SpriteRenderer* Renderer(const std::string& name, Vector2 at = {0, 0}, engine::Transform* parent = nullptr) {
        auto* g = engine::GameObject::Create(name, parent);
        g->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(SolidSprite(100, 100, kSkin, name));
        return r;
    }
    // Inverse of the pixel mapping above, taken through the renderer's transform so it also holds
    // for moved sprites. For a sprite at the origin, pixel (60, 70) gives the world point (0.1,
    // 0.2).
    static Vector2 World(engine::SpriteRenderer* r, float px, float py) {
        return r->transform()->TransformPoint({(px - 50) / 100, (py - 50) / 100, 0});
    }
    // Shoots at a pixel and returns what AddHole reports. With nextFrame false the world does not
    // step, so the game time equals that of the hit before and the same-frame rule applies.
    bool Hit(engine::SpriteRenderer* r, float px, float py, bool nextFrame = true) {
        if (nextFrame) world.Step();
        return SpriteHoles::AddHole(r, World(r, px, py), holes, weapon, false);
    }
    // Reads slot k of the renderer's current material: x and y are the hole's centre as fractions
    // of the texture, z and w its signed scales.
    static Vector4 Slot(engine::SpriteRenderer* r, int k) { return r->material()->GetVector(SpriteHoles::SlotName(k)); }
    // Writes through the renderer's current material. The tests call it after a first hit or
    // AddHole, when the renderer has its own copy and the template stays untouched.
    static void SetSlot(engine::SpriteRenderer* r, int k, Vector4 v) {
        r->material()->SetVector(SpriteHoles::SlotName(k), v);
    }
};

// The tolerance absorbs float rounding but is far below the 0.01 step of hole positions, so a hole
// one step off still fails.
void ExpectSlot(const Vector4& got, const Vector4& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << what;
}

}  // namespace

TEST(SpriteHolesTest, FirstHitTakesAnOwnCopyOfTheHolesMaterial) {
    Holes h;
    engine::SpriteRenderer* r = h.Renderer("arm");
    EXPECT_TRUE(h.Hit(r, 60, 70));
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_EQ(r->material()->shaderName(), HolesShader::kName);
    EXPECT_EQ(r->material()->GetInt("_WidthMainTex"), 100);
    EXPECT_EQ(r->material()->GetInt("_HeightMainTex"), 100);
    // A centre is the pixel divided by the texture size: 60 / 100 and 70 / 100.
    ExpectSlot(Holes::Slot(r, 0), {0.6f, 0.7f, 1, 1}, "slot 0");
    // An x of 0 marks a free slot.
    for (int k = 1; k < HolesShader::kSlots; ++k) EXPECT_EQ(Holes::Slot(r, k).x, 0) << k;
    // A write to the template would show up as a hole on each renderer that later copies it.
    ExpectSlot(h.holes->GetVector(SpriteHoles::SlotName(0)), {0, 0, 1, 1}, "the template keeps its slots");

    // Nothing to draw on, or nothing that marks a holes renderer: no hole.
    auto* empty = engine::GameObject::Create("empty")->AddComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(SpriteHoles::AddHole(empty, {0, 0}, h.holes, h.weapon, false));
    // This one has a sprite, but it gets no template and its own material is not a holes material.
    // The refusal must come before a material copy is made.
    engine::SpriteRenderer* plain = h.Renderer("plain");
    EXPECT_FALSE(SpriteHoles::AddHole(plain, {0, 0}, nullptr, h.weapon, false));
    EXPECT_FALSE(plain->hasOwnMaterial());
}

TEST(SpriteHolesTest, SlotRulesForHitsNearAHole) {
    struct Hit {
        Vector2 pixel;
        bool nextFrame;
        // Expected result of AddHole: true when a slot takes a new hole. Growing an old hole does
        // not count, so the same-frame hit inside a hole expects false although slot 0 changes.
        bool written;
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        Vector4 slot0, slot1;
    };
    // Positions are cut down to steps of 0.01: in the first row 61 + 2.5 = 63.5 pixels becomes
    // 0.63. Slot 1 starts with scales of -1, and a new hole keeps the signs of the slot it takes.
    // In the same frame, a hit 6.5 pixels away (1.3 radii) is refused, while one 10 pixels away (2
    // radii) gets its own slot.
    const Case cases[] = {
        // Later frame, inside: the hole grows by 10% with its signs turned over, and the new
        // hole goes half a radius (2.5 px) farther from the weapon.
        {"inside, later frame",
         {{{60, 70}, true, true}, {{61, 70}, true, true}},
         {0.6f, 0.7f, -1.1f, -1.1f},
         {0.63f, 0.7f, -1, -1}},
        {"inside, same frame", {{{60, 70}, true, true}, {{62, 70}, false, false}}, {0.6f, 0.7f, 1.2f, 1.2f}, {0, 0, -1, -1}},
        {"1.3 radii, same frame", {{{60, 70}, true, true}, {{66.5f, 70}, false, false}}, {0.6f, 0.7f, 1, 1}, {0, 0, -1, -1}},
        {"2 radii, same frame", {{{60, 70}, true, true}, {{70, 70}, false, true}}, {0.6f, 0.7f, 1, 1}, {0.7f, 0.7f, -1, -1}},
        {"far, later frame", {{{20.5f, 30.5f}, true, true}, {{80, 70}, true, true}}, {0.2f, 0.3f, 1, 1}, {0.8f, 0.7f, -1, -1}},
    };
    for (const Case& c : cases) {
        Holes h;
        engine::SpriteRenderer* r = h.Renderer("arm");
        for (const Hit& hit : c.hits)
            EXPECT_EQ(h.Hit(r, hit.pixel.x, hit.pixel.y, hit.nextFrame), hit.written) << c.what;
        ExpectSlot(Holes::Slot(r, 0), c.slot0, std::string(c.what) + ", slot 0");
        ExpectSlot(Holes::Slot(r, 1), c.slot1, std::string(c.what) + ", slot 1");
    }
}

TEST(SpriteHolesTest, HitInsideTwoLargeHolesChangesNothing) {
    Holes h;
    engine::SpriteRenderer* r = h.Renderer("arm");
    // This hit is there to give the renderer its own holes material; its hole is overwritten on
    // the next line.
    h.Hit(r, 10, 10);
    // Scale 1.7 means a radius of 8.5 pixels, and the hit at (51, 50) is one pixel from both
    // centres. Both holes are at the size limit, so neither grows, and no third slot is taken.
    Holes::SetSlot(r, 0, {0.5f, 0.5f, 1.7f, 1.7f});
    Holes::SetSlot(r, 1, {0.52f, 0.5f, 1.7f, -1.7f});
    EXPECT_FALSE(h.Hit(r, 51, 50));
    ExpectSlot(Holes::Slot(r, 0), {0.5f, 0.5f, 1.7f, 1.7f}, "slot 0");
    ExpectSlot(Holes::Slot(r, 1), {0.52f, 0.5f, 1.7f, -1.7f}, "slot 1");
    EXPECT_EQ(Holes::Slot(r, 2).x, 0);
}

TEST(SpriteHolesTest, FullTableReplacesTheNearestSmallestOrTheFarthestOutside) {
    const int last = HolesShader::kSlots - 1;
    struct Case {
        const char* what;
        int smallSlot;  // a slot with |w| 0.5, or -1
        bool outside;   // slots 3 and 7 centred outside the sprite
        int replaced;
    };
    // A single smallest hole wins even when others lie outside the sprite. With equal sizes the
    // nearest hole is picked, but if that is the last slot, a hole outside the sprite goes first.
    // Slot 3 is about 1.26 from the new hole and slot 7 is 0.5, so slot 3 is the farthest.
    const Case cases[] = {
        {"the only smallest hole", 5, true, 5},
        {"nearest is the last: farthest outside", -1, true, 3},
        {"nearest is the last, none outside", -1, false, last},
    };
    for (const Case& c : cases) {
        Holes h;
        engine::SpriteRenderer* r = h.Renderer("torso");
        h.Hit(r, 10, 10);
        for (int k = 0; k <= last; ++k)
            Holes::SetSlot(r, k, {0.05f + 0.02f * k, 0.1f, 1, k == c.smallSlot ? -0.5f : 1});
        // It is about 7 pixels from the hit at (90, 90), beyond its radius of 5, so the hit counts
        // as a new hole and not as one inside an old hole.
        Holes::SetSlot(r, last, {0.85f, 0.85f, 1, 1});  // the nearest to the new hole
        if (c.outside) {
            Holes::SetSlot(r, 3, {-0.3f, 0.5f, 1, 1});
            Holes::SetSlot(r, 7, {1.2f, 0.5f, 1, 1});
        }
        EXPECT_TRUE(h.Hit(r, 90, 90)) << c.what;
        const Vector4 s = Holes::Slot(r, c.replaced);
        EXPECT_NEAR(s.x, 0.9f, 1e-5f) << c.what;
        EXPECT_NEAR(s.y, 0.9f, 1e-5f) << c.what;
        // The new hole takes over the size of the one it replaces. The sign is left out of the
        // check.
        EXPECT_FLOAT_EQ(std::fabs(s.w), c.smallSlot >= 0 ? 0.5f : 1.0f) << c.what;
    }
}

TEST(SpriteHolesTest, HolesBeyondACornerOnANeighbouringPart) {
    struct Case {
        const char* what;
        Vector4 sameSide;
        bool written;
        int slot;
    };
    // The new hole is at pixel (125, 150), so (1.25, 1.5), past the right and top edges. In the
    // first row the old hole's z of -1.25 is given to both scales of the new one, which is why w
    // changes from -1 to -1.25. The slot of -1 in the second row is not read.
    const Case cases[] = {
        {"a same-side hole farther out is replaced, and gives its size", {1.5f, 1.75f, -1.25f, -1}, true, 1},
        {"a same-side hole nearer the sprite refuses the hole", {1.25f, 1.25f, 1, 1}, false, -1},
    };
    for (const Case& c : cases) {
        Holes h;
        engine::SpriteRenderer* r = h.Renderer("arm");
        h.Hit(r, 20.5f, 20.5f);  // slot 0, on the other side (half pixels keep clear of the 0.01 steps)
        Holes::SetSlot(r, 1, c.sameSide);
        h.world.Step();
        // Called directly because Hit passes false as the last argument, and this case needs true.
        // That is also why the world is stepped by hand above.
        const bool written = SpriteHoles::AddHole(r, Holes::World(r, 125, 150), h.holes, h.weapon, true);
        EXPECT_EQ(written, c.written) << c.what;
        if (c.written) ExpectSlot(Holes::Slot(r, c.slot), {1.25f, 1.5f, -1.25f, -1.25f}, c.what);
        else ExpectSlot(Holes::Slot(r, 1), c.sameSide, c.what);
        ExpectSlot(Holes::Slot(r, 0), {0.2f, 0.2f, 1, 1}, c.what);
    }
}

TEST(SpriteHolesTest, HitInACutOutHoleOfTheSpriteWritesNothing) {
    Holes h;
    engine::SpriteRenderer* r = h.Renderer("arm");
    const Vector2 p = Holes::World(r, 62, 70);
    // Each entry is a cut-out hole as x, y and radius in pixels. The hit at (62, 70) is 2 pixels
    // from (60, 70), inside the radius of 5. In the call below, the entry there has radius 0 and
    // covers nothing, and the other is too far away.
    EXPECT_FALSE(SpriteHoles::AddHole(r, p, h.holes, h.weapon, {{0, 0, 0}, {60, 70, 5}}, false));
    EXPECT_FALSE(r->hasOwnMaterial());
    EXPECT_TRUE(SpriteHoles::AddHole(r, p, h.holes, h.weapon, {{60, 70, 0}, {10, 10, 5}}, false));
}

TEST(SpriteHolesTest, BodyHitHolesTheSkinsUnderTheHitBoxAndTheMeatUnderSkinHoles) {
    Holes h;
    engine::SpriteRenderer* skin = h.Renderer("skin");
    engine::SpriteRenderer* meat = h.Renderer("meat", {0, 0}, skin->transform());
    // Its centre is at x 0.9, so the entry point at x -0.75 becomes pixel (-0.75 - 0.9) * 100 + 50
    // = -115, which is the slot x of -1.15 expected below.
    engine::SpriteRenderer* next = h.Renderer("next", {0.9f, 0});
    engine::SpriteRenderer* far = h.Renderer("far", {5, 5});
    auto meatMaterial = engine::Material::Copy(*h.holes);
    std::vector<engine::GameObject*> meatDamage;
    // Only the skin has meat under it; for the others the lookup returns null, which AddHole must
    // accept.
    auto meatOf = [&](engine::GameObject* g) { return g == skin->gameObject() ? meat : nullptr; };
    auto onMeat = [&](engine::GameObject* g) { meatDamage.push_back(g); };
    const Vector2 hit{0.45f, 0};  // pixel (95, 50) of the skin, (5, 50) of its neighbour
    // Each shot is in a new frame, so a later shot into the same spot adds a hole instead of only
    // growing the old one.
    auto shoot = [&] {
        h.world.Step();
        return SpriteHoles::AddHole(skin->gameObject(), h.holes, meatMaterial, hit, h.weapon, 0.1f, {skin, next, far},
                                    meatOf, onMeat, {});
    };
    EXPECT_TRUE(shoot());
    ASSERT_EQ(SpriteHoles::hitRenders.size(), 2u);
    EXPECT_EQ(SpriteHoles::hitRenders[1].get(), next);
    ExpectSlot(Holes::Slot(skin, 0), {0.95f, 0.5f, 1, 1}, "hit skin");
    // The neighbour's hole sits at the entry point, walked back out of the skin: x -0.75.
    ExpectSlot(Holes::Slot(next, 0), {-1.15f, 0.5f, 1, 1}, "neighbour");
    EXPECT_FALSE(far->hasOwnMaterial());
    EXPECT_FALSE(meat->hasOwnMaterial());
    // Slot 0 is not seen as a hole, so the second shot still finds no skin hole there.
    shoot();
    EXPECT_TRUE(meatDamage.empty());
    // The second shot landed inside the hole in slot 0, so its own hole went to slot 1, about 2.5
    // pixels farther on. This third shot finds that one and goes through to the meat.
    shoot();
    ASSERT_EQ(meatDamage.size(), 1u);
    EXPECT_EQ(meatDamage[0], meat->gameObject());
    ExpectSlot(Holes::Slot(meat, 0), {0.95f, 0.5f, 1, 1}, "meat");
}

TEST(SpriteHolesTest, BodyHitWithoutRenderersOrWithoutDirectionEnds) {
    Holes h;
    engine::SpriteRenderer* skin = h.Renderer("skin");
    auto none = [](engine::GameObject*) -> engine::SpriteRenderer* { return nullptr; };
    EXPECT_TRUE(SpriteHoles::AddHole(skin->gameObject(), h.holes, h.holes, {0, 0}, h.weapon, 0.1f, {skin}, none, {}, {}));
    // The call before left the skin in hitRenders. An empty list must clear it, or the next check
    // would still see the old renderer.
    EXPECT_FALSE(SpriteHoles::AddHole(skin->gameObject(), h.holes, h.holes, {0, 0}, h.weapon, 0.1f, {}, none, {}, {}));
    EXPECT_TRUE(SpriteHoles::hitRenders.empty());
    // A null body object and a null entry in the list are both passed over without a hole.
    EXPECT_FALSE(SpriteHoles::AddHole(nullptr, h.holes, h.holes, {0, 0}, h.weapon, 0.1f, {nullptr}, none, {}, {}));
    // The weapon at the hit point gives no way back out: the walk must still end.
    h.world.Step();
    // The hit is at pixel (70, 60) of the skin. Slot 0 already holds the hole of the first call,
    // so this one goes to slot 1.
    EXPECT_TRUE(SpriteHoles::AddHole(nullptr, h.holes, h.holes, {0.2f, 0.1f}, {0.2f, 0.1f}, 0.1f, {skin}, none, {}, {}));
    ExpectSlot(Holes::Slot(skin, 1), {0.7f, 0.6f, -1, -1}, "hole at the hit point itself");
}

TEST(SpriteHolesTest, ResetAndIsInHoleLeaveSlotZeroAndLargeHoles) {
    Holes h;
    engine::SpriteRenderer* r = h.Renderer("arm");
    h.Hit(r, 10, 10);
    Holes::SetSlot(r, 0, {0.5f, 0.5f, 1, 1});
    EXPECT_FALSE(SpriteHoles::IsInHole(r, Holes::World(r, 50, 50)));  // slot 0 is not looked at
    Holes::SetSlot(r, 1, {0.5f, 0.5f, -1, 1});
    Holes::SetSlot(r, 2, {0.5f, 0.5f, 1.4f, 1});
    Holes::SetSlot(r, 3, {0.8f, 0.8f, 1, 1});
    // About 2.2 pixels from the centre of slots 1 and 2, well within their radii.
    EXPECT_TRUE(SpriteHoles::IsInHole(r, Holes::World(r, 52, 51)));
    EXPECT_FALSE(SpriteHoles::IsInHole(r, Holes::World(r, 30, 30)));
    // Slots 0, 1 and 2 are all under a pixel from this point, so what spares slots 0 and 2 is the
    // slot number and the scale of 1.4, not the distance. Slot 3 is about 42 pixels away.
    SpriteHoles::Reset(r, Holes::World(r, 50.5f, 50.5f), 10);
    ExpectSlot(Holes::Slot(r, 0), {0.5f, 0.5f, 1, 1}, "slot 0");
    ExpectSlot(Holes::Slot(r, 1), {0, 0, -1, 1}, "emptied, scales kept");
    ExpectSlot(Holes::Slot(r, 2), {0.5f, 0.5f, 1.4f, 1}, "large hole spared");
    ExpectSlot(Holes::Slot(r, 3), {0.8f, 0.8f, 1, 1}, "far hole");
    EXPECT_TRUE(SpriteHoles::IsInHole(r, Holes::World(r, 80, 80)));
}

TEST(SpriteHolesTest, ResizeMovesOrEmptiesHoles) {
    struct Case {
        bool fromEnd;
        Vector4 low, high;  // slots 1 and 2 after cutting the texture to 100 x 50
    };
    // Cutting from 100 to 50 rows, ResizeHoles keeps the low rows: 0.4 is row 40, now 40 / 50 =
    // 0.8, while row 60 is gone and its slot is emptied. ResizeHolesFromEnd keeps the high rows:
    // row 60 becomes (60 - 50) / 50 = 0.2 and row 40 is gone. Emptied slots keep their signs.
    const Case cases[] = {
        {false, {0.5f, 0.8f, 1, 1}, {0, 0, -1, -1}},
        {true, {0, 0, 1, 1}, {0.5f, 0.2f, -1, -1}},
    };
    for (const Case& c : cases) {
        Holes h;
        engine::SpriteRenderer* r = h.Renderer("leg");
        // The first hit also stores the texture height of 100 in the material, the old size that
        // the expected positions are worked out from.
        h.Hit(r, 10, 10);
        Holes::SetSlot(r, 0, {0.5f, 0.9f, 1, 1});
        Holes::SetSlot(r, 1, {0.5f, 0.4f, 1, 1});
        Holes::SetSlot(r, 2, {0.5f, 0.6f, -1, -1});
        engine::Material* m = r->material().get();
        if (c.fromEnd) SpriteHoles::ResizeHolesFromEnd(m, 100, 50);
        else SpriteHoles::ResizeHoles(m, 100, 50);
        ExpectSlot(Holes::Slot(r, 0), {0.5f, 0.9f, 1, 1}, "slot 0 stays");
        ExpectSlot(Holes::Slot(r, 1), c.low, c.fromEnd ? "from end, low" : "low");
        ExpectSlot(Holes::Slot(r, 2), c.high, c.fromEnd ? "from end, high" : "high");
        EXPECT_EQ(m->GetInt("_HeightMainTex"), 50);
    }
    // A material that never carried holes is left alone.
    auto plain = engine::Material::Create("Sprites/Default");
    SpriteHoles::ResizeHoles(plain.get(), 10, 10);
    EXPECT_FALSE(plain->HasProperty("_HeightMainTex"));
}

TEST(SpriteHolesTest, SlotTableFollowsTheMaterialInHand) {
    Holes h;
    engine::Shader few;
    few.name = "Test/FewHoles";
    few.properties = {{"_WidthHoleTex", 10.0f}, {"_PixelPerUnit", 100.0f}};
    for (int k = 0; k < 3; ++k) few.properties.emplace_back(SpriteHoles::SlotName(k), Vector4(0, 0, 1, 1));
    engine::ShaderRegistry::Register(few);
    auto small = engine::Material::Create("Test/FewHoles");
    auto large = engine::Material::Create("Test/FewHoles");
    // Adds five slots to the material itself, not to the shader. Both materials share a shader
    // name, so a table sized by that name alone would stay at 3.
    for (int k = 3; k < 8; ++k) large->SetVector(SpriteHoles::SlotName(k), {0, 0, 1, 1});

    engine::SpriteRenderer* a = h.Renderer("a");
    EXPECT_TRUE(SpriteHoles::AddHole(a, Holes::World(a, 20.5f, 20.5f), small, h.weapon, false));
    EXPECT_EQ(SpriteHoles::materialGetVector.size(), 3u);
    // Same shader, more slots: the table is sized again, so the fourth slot takes the hole.
    engine::SpriteRenderer* b = h.Renderer("b");
    h.world.Step();
    EXPECT_TRUE(SpriteHoles::AddHole(b, Holes::World(b, 20.5f, 20.5f), large, h.weapon, false));
    // Fills slots 1 and 2 by hand. With a table of 3 the next hole would have to replace one of
    // these; with 8 it finds slot 3 free.
    Holes::SetSlot(b, 1, {0.4f, 0.2f, 1, 1});
    Holes::SetSlot(b, 2, {0.6f, 0.2f, 1, 1});
    h.world.Step();
    EXPECT_TRUE(SpriteHoles::AddHole(b, Holes::World(b, 80, 80), large, h.weapon, false));
    EXPECT_EQ(SpriteHoles::materialGetVector.size(), 8u);
    ExpectSlot(Holes::Slot(b, 3), {0.8f, 0.8f, 1, 1}, "fourth slot");
    ExpectSlot(Holes::Slot(b, 0), {0.2f, 0.2f, 1, 1}, "first hole kept");

    // A holes renderer whose material has no slots at all holds no holes.
    engine::SpriteRenderer* c = h.Renderer("c");
    auto none = engine::Material::Create("Test/NoSlots");
    // This property makes the material count as a holes material, so the call gets past that test
    // without a template and ends at the missing slots.
    none->SetFloat("_WidthHoleTex", 10);
    none->SetInt("_WidthMainTex", 100);
    c->SetSharedMaterial(none);
    h.world.Step();
    EXPECT_FALSE(SpriteHoles::AddHole(c, Holes::World(c, 50, 50), nullptr, h.weapon, false));

    // Slots 0 to 50 all present: the table holds all of them.
    engine::Shader all = few;
    all.name = "Test/AllHoles";
    // The copied shader already has slots 0 to 2. The upper bound is included, hence kMaxSlot + 1
    // entries in the table.
    for (int k = 3; k <= SpriteHoles::kMaxSlot; ++k)
        all.properties.emplace_back(SpriteHoles::SlotName(k), Vector4(0, 0, 1, 1));
    engine::ShaderRegistry::Register(all);
    engine::SpriteRenderer* d = h.Renderer("d");
    h.world.Step();
    EXPECT_TRUE(
        SpriteHoles::AddHole(d, Holes::World(d, 50, 50), engine::Material::Create("Test/AllHoles"), h.weapon, false));
    EXPECT_EQ(SpriteHoles::materialGetVector.size(), static_cast<size_t>(SpriteHoles::kMaxSlot + 1));
}

TEST(SpriteHolesTest, HolesMaterialTest) {
    Holes h;
    auto plain = engine::Material::Create("Sprites/Default");
    auto plain2 = engine::Material::Create("Sprites/Default");
    EXPECT_FALSE(SpriteHoles::IsHolesMaterial(plain.get()));
    EXPECT_FALSE(SpriteHoles::IsHolesMaterial(plain2.get()));  // a remembered plain shader stays plain
    EXPECT_EQ(SpriteHoles::lastShaderName, "Sprites/Default");
    EXPECT_TRUE(SpriteHoles::IsHolesMaterial(h.holes.get()));
    EXPECT_TRUE(SpriteHoles::lastHolesTest);
    EXPECT_EQ(SpriteHoles::lastShaderName, HolesShader::kName);
    // Null must give false even though the remembered answer is now true.
    EXPECT_FALSE(SpriteHoles::IsHolesMaterial(nullptr));
    auto hole = engine::Texture2D::Create(2, 2);
    h.holes->SetTexture("_HoleTex", hole);
    EXPECT_EQ(SpriteHoles::GetHoleTexture(h.holes.get()), hole.get());
    EXPECT_EQ(SpriteHoles::GetBloodTexture(h.holes.get()), nullptr);
}

TEST(SpriteHolesTest, ClearAndGrowKeepOrTurnTheSigns) {
    struct Case {
        Vector4 in, cleared, grow20, grow10;
    };
    // Clearing zeroes the centre and sets each scale to 1 with its old sign, where a scale of 0
    // counts as positive. Growing by 20% keeps the signs and stops at 1.7 (1.5 would give 1.8);
    // growing by 10% turns them and stops at 1.6 (1.5 would give 1.65). A scale of 0 stays 0 when
    // grown.
    const Case cases[] = {
        {{0.3f, 0.4f, 1, 1}, {0, 0, 1, 1}, {0.3f, 0.4f, 1.2f, 1.2f}, {0.3f, 0.4f, -1.1f, -1.1f}},
        {{0.3f, 0.4f, -0.5f, 0}, {0, 0, -1, 1}, {0.3f, 0.4f, -0.6f, 0}, {0.3f, 0.4f, 0.55f, 0}},
        {{0.3f, 0.4f, 1.5f, -1.5f}, {0, 0, 1, -1}, {0.3f, 0.4f, 1.7f, -1.7f}, {0.3f, 0.4f, -1.6f, 1.6f}},
    };
    for (const Case& c : cases) {
        ExpectSlot(SpriteHoles::ClearHole(c.in), c.cleared, "clear");
        ExpectSlot(SpriteHoles::Grow20(c.in), c.grow20, "grow 20%");
        ExpectSlot(SpriteHoles::Grow10Flip(c.in), c.grow10, "grow 10%");
    }
}
