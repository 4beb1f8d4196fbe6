// Damage lists: carrying positions to skins, the loading step's records, damages that may not
// stay, erasing beyond a hole, and the sprite-swapping reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/damage/DamageTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "game/Area/AreaBodyList.h"
#include "game/damage/DamageOfRender.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/ListDamagesSprites.h"
#include "game/MainMenu/LoadingScreen.h"
#include "engine/ui/Text.h"

using namespace game;
using damage_test::At;
using damage_test::CleanRegistry;
using damage_test::SolidSprite;
using engine::Color32;
using engine::SpritePtr;
using engine::Vector2Int;
using Mode = ParametersDamageSprites::PositionScale;
using Dir = ParametersDamageSprites::AlphaColorDirection;
using Strings = std::vector<std::string>;

namespace {

// Opaque and unlike both the black mask and the red decal, so a cut or a stain shows up in a
// single pixel.
const Color32 kSkin{200, 150, 100, 255};

// Fields not named here keep their defaults. A damage without a hole or blood sprite has a null
// there.
ParametersDamageSprites Damage(const std::string& id, Vector2Int pos, SpritePtr hole = nullptr, SpritePtr blood = nullptr) {
    ParametersDamageSprites d;
    d.IdDamage = id;
    d.position = pos;
    d.hole = std::move(hole);
    d.blood = std::move(blood);
    return d;
}

// A list for a 40x60 arm with one more look, a 4x4 black hole mask and a red blood decal.
struct ArmList {
    SpritePtr arm = SolidSprite(40, 60, kSkin, "arm");
    SpritePtr armB = SolidSprite(40, 60, {90, 90, 90, 255}, "arm_b");
    SpritePtr hole = SolidSprite(4, 4, {0, 0, 0, 255}, "hole");
    SpritePtr blood = SolidSprite(6, 6, {255, 0, 0, 255}, "blood");
    ListDamagesSpritesPtr list = std::make_shared<ListDamagesSprites>();
    // A only cuts and B only stains, and their places are far apart. Alpha 0 at (12, 40) therefore
    // tells of A, and red at (30, 10) tells of B, independently of each other.
    ArmList() {
        list->spriteSource = arm;
        list->skins = {armB};
        list->damages = {Damage("A", {12, 40}, hole), Damage("B", {30, 10}, nullptr, blood)};
    }
};

}  // namespace

TEST(ListDamagesSpritesTest, SkinPositionInEveryMode) {
    SpritePtr source = SolidSprite(40, 80, kSkin, "src", 100, {0.5f, 0.125f});      // pivot (20, 10)
    SpritePtr skin = SolidSprite(64, 100, kSkin, "skin", 150, {30.0f / 64, 0.2f});  // pivot (30, 20)
    // The skin has 150 pixels per unit against 100, so all modes but Fit scale distances by 1.5.
    ParametersDamageSprites d = Damage("A", {11, 31});
    struct Case {
        Mode mode;
        Vector2Int want;
    };
    // Fit scales by size: 11 * 64 / 40 = 17.6 and 31 * 100 / 80 = 38.75, cut to 17 and 38. The
    // corner modes measure from their corner: TopRight x is 64 - 29 * 1.5 = 20.5, giving 20, and
    // BottomLeft y is 100 - 49 * 1.5 = 26.5, giving 26. For PivotPoint, x is 30 - 9 * 1.5 = 16.5.
    // A mode outside the enum gives the same result as Fit.
    const Case cases[] = {
        {Mode::Fit, {17, 38}},
        {Mode::TopLeft, {16, 46}},
        {Mode::TopRight, {20, 46}},
        {Mode::BottomLeft, {16, 26}},
        {Mode::BottomRight, {20, 26}},
        {Mode::PivotPoint, {16, 22}},  // 16.5 and 21.5, halves to even
        {static_cast<Mode>(9), {17, 38}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.GetSkinPosition(*source, *skin, c.mode), c.want) << static_cast<int>(c.mode);
        // Sliding on a skin without opaque pixels on the way out changes nothing.
        ParametersDamageSprites slid = d;
        // The clear skin has the same size, scale and pivot as the opaque one, so the starting
        // point is the same and any difference would come from the slide.
        slid.slideToEdge = true;
        SpritePtr clear = SolidSprite(64, 100, {0, 0, 0, 0}, "clear", 150, {30.0f / 64, 0.2f});
        EXPECT_EQ(slid.GetSkinPosition(*source, *clear, c.mode), c.want);
    }
}

TEST(ListDamagesSpritesTest, LoadingStepRegistersEveryCopyOfTwoDamagesAndOneSkin) {
    engine::TestWorld world;
    CleanRegistry clean;
    ArmList a;
    // Set by hand, since LoadStep is called directly here and the start call that picks an angle
    // does not run.
    a.list->currentAngle = 30;
    EXPECT_EQ(a.list->GetSizeData(), 1);
    // The text shows the position of the first damage.
    EXPECT_EQ(a.list->GetLoadingText(), "12 : 40");
    a.list->LoadStep();
    // The source's copies use the angle reached so far; each skin turns it on by 15 first.
    EXPECT_EQ(a.list->currentAngle, 60);
    a.list->LoadStep();  // a second step finds every copy made
    struct Want {
        SpritePtr source;
        Strings ids;
        std::string name;
    };
    // A name is the copy's index, a dot and the name of the sprite it was drawn from. "3.0.arm" is
    // copy 3, made from copy 0, which was "0.arm". The source stays the undamaged sprite even for
    // a copy of a copy. Two looks with A, B or both make six copies.
    const std::vector<Want> want = {
        {a.arm, {"A"}, "0.arm"},        {a.armB, {"A"}, "1.arm_b"}, {a.arm, {"B"}, "2.arm"},
        {a.arm, {"A", "B"}, "3.0.arm"}, {a.armB, {"B"}, "4.arm_b"}, {a.armB, {"A", "B"}, "5.1.arm_b"},
    };
    // An assertion, because the loop indexes the registry. It also proves that the second step
    // added nothing.
    ASSERT_EQ(SpriteWithDamage::sprites.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const SpriteDamage& r = SpriteWithDamage::sprites[i];
        EXPECT_EQ(r.source, want[i].source) << i;
        EXPECT_EQ(r.tagsList, want[i].ids) << i;
        EXPECT_EQ(r.sprite()->name(), want[i].name) << i;
        const engine::Texture2D& t = *r.sprite()->texture();
        const bool holed = r.HasDamageId("A"), bloody = r.HasDamageId("B");
        // Compared with the flag in both directions, so a copy without A must still be opaque at
        // this place.
        EXPECT_EQ(At(t, 12, 40).a == 0, holed) << i;                         // the hole cut at its place
        EXPECT_EQ(At(t, 30, 10) == (Color32{255, 0, 0, 255}), bloody) << i;  // the blood blended at its own
        EXPECT_GT(t.uploadVersion(), 0u);
    }
    // Two steps leave a single entry: the list does not register itself again.
    ASSERT_EQ(ListDamagesSprites::components.size(), 1u);
    EXPECT_EQ(ListDamagesSprites::components[0].get(), a.list.get());

    // Where the holes are, for the bullet holes: y counted from the bottom.
    EXPECT_TRUE(ListDamagesSprites::GetDamagePositions(a.arm.get()).empty());
    // Copy 3 has both damages, and the result has one entry for each. The arm is 60 high, so A at
    // 40 from the top is 60 - 40 = 20 from the bottom. B has no hole and gives zeros.
    EXPECT_EQ(ListDamagesSprites::GetDamagePositions(SpriteWithDamage::sprites[3].sprite().get()),
              (std::vector<Vector3Int>{{12, 20, 2}, {0, 0, 0}}));
    // Copy 4 has B alone, so its single entry is all zeros.
    EXPECT_EQ(ListDamagesSprites::GetDamagePositions(SpriteWithDamage::sprites[4].sprite().get()),
              (std::vector<Vector3Int>{{0, 0, 0}}));
}

TEST(ListDamagesSpritesTest, LoadingScreenStartsTheListAndRunsItsOneStep) {
    engine::TestWorld world(7);
    CleanRegistry clean;
    ArmList a;
    engine::GameObject* g = engine::GameObject::Create("Loading");
    auto* text = engine::GameObject::Create("Text", g->transform())->AddComponent<engine::Text>();
    auto* loader = g->AddComponent<LoadingScreen>();
    loader->textCurrentObject = text;
    loader->openScene = "NoSuchScene";
    // The loader gets a plain pointer, so the list has to stay alive through the steps below. The
    // fixture owns it.
    loader->objects = {a.list.get()};
    a.list->currentAngle = 7;  // not a multiple of 15: the start call must set it
    world.Step(3);
    EXPECT_EQ(loader->numStep, 1);
    EXPECT_EQ(text->text(), "12 : 40");
    EXPECT_EQ(SpriteWithDamage::sprites.size(), 6u);
    // Started at a multiple of 15 from 0 to 135, then turned on by 15 for each of two skin copies.
    const int start = a.list->currentAngle - 30;
    EXPECT_EQ(start % 15, 0);
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 135);
    // The switch is static, so it is left on for the tests that follow.
    LoadingScreen::SetIsEnable(true);
}

TEST(ListDamagesSpritesTest, EmptyListLoadsNothingAndShowsNoPosition) {
    engine::TestWorld world;
    CleanRegistry clean;
    auto list = std::make_shared<ListDamagesSprites>();
    list->spriteSource = SolidSprite(8, 8, kSkin, "x");
    // With no damages there is no position to show, so the text is empty rather than a pair of
    // zeros.
    EXPECT_EQ(list->GetLoadingText(), "");
    list->LoadStep();
    EXPECT_TRUE(SpriteWithDamage::sprites.empty());
    // The opposite lack: a damage but no source sprite. Neither the loading step nor a direct
    // request for a copy may register anything.
    ListDamagesSprites none;  // no sprite either
    none.damages = {Damage("A", {1, 1})};
    none.LoadStep();
    none.CreateDamage(list->spriteSource, "A");
    EXPECT_TRUE(SpriteWithDamage::sprites.empty());
}

TEST(ListDamagesSpritesTest, DamagesThatMayNotStay) {
    std::vector<ParametersDamageSprites> four = {Damage("A", {}), Damage("B", {}), Damage("C", {}), Damage("D", {})};
    struct Case {
        std::vector<ParametersDamageSprites> list;
        Strings combine;
        Strings want;
    };
    // The result names the damages that are neither in the combine list nor the asking damage
    // itself. With B asking and A allowed, C and D remain; with A and C allowed, only D does. An
    // empty combine list forbids nothing.
    const Case cases[] = {
        {four, {}, {}},
        {{Damage("A", {}), Damage("B", {})}, {"A"}, {}},  // fewer than three damages
        {four, {"A"}, {"C", "D"}},
        {four, {"A", "C"}, {"D"}},
        {four, {"A", "B", "C", "D"}, {}},  // as long as the list: no room, no fault
        {four, {"A", "B", "C", "D", "E"}, {}},
    };
    for (const Case& c : cases) {
        // The asking damage is B, which is in the lists too, yet it must not appear in its own
        // result.
        ParametersDamageSprites e = Damage("B", {});
        e.combineDamages = c.combine;
        EXPECT_EQ(e.GetIgnoreDamages(c.list), c.want) << c.combine.size();
    }
}

TEST(ListDamagesSpritesTest, EraseBeyondHole) {
    struct Case {
        Dir dir;
        Vector2Int centre;
        Vector2Int erased, kept;  // one pixel each (y from the top); erased (-1,-1): nothing
    };
    // The first four centres lie on the edge they erase towards, so nothing is beyond them. None
    // and a value outside the enum erase nothing either. In the last four the kept pixel guards
    // the limits: (2, 8) is below the hole but beside the strip, and the other three are on the
    // opposite side.
    const Case cases[] = {
        {Dir::Up, {5, 0}, {-1, -1}, {5, 1}},   {Dir::Down, {5, 10}, {-1, -1}, {5, 9}},
        {Dir::Left, {0, 5}, {-1, -1}, {1, 5}}, {Dir::Right, {10, 5}, {-1, -1}, {9, 5}},
        {Dir::None, {5, 5}, {-1, -1}, {5, 5}}, {static_cast<Dir>(7), {5, 5}, {-1, -1}, {5, 5}},
        {Dir::Down, {5, 5}, {5, 8}, {2, 8}},   {Dir::Up, {5, 5}, {6, 1}, {5, 8}},
        {Dir::Left, {5, 5}, {1, 6}, {8, 6}},   {Dir::Right, {5, 5}, {9, 4}, {1, 4}},
    };
    for (const Case& c : cases) {
        SpritePtr s = SolidSprite(10, 10, kSkin, "s");
        engine::Texture2D& t = *s->texture();
        ListDamagesSprites::EraseBeyondHole(&t, c.centre, 2, 2, c.dir);
        // Counting the whole texture catches stray erasing that the two sampled pixels would miss.
        int cleared = 0;
        for (auto& p : t.pixels32()) cleared += p.a == 0 ? 1 : 0;
        if (c.erased.x < 0) {
            EXPECT_EQ(cleared, 0) << static_cast<int>(c.dir);
        } else {
            EXPECT_EQ(At(t, c.erased.x, c.erased.y).a, 0) << static_cast<int>(c.dir);
            EXPECT_GT(cleared, 0);
        }
        EXPECT_EQ(At(t, c.kept.x, c.kept.y).a, 255) << static_cast<int>(c.dir);
    }
}

// A mask that is not square ignores the position passed in and goes to the middle of the arm: 40 x
// 60 gives (20, 30). The angle is set to 0, so the 45 set before must be gone afterwards.
TEST(ListDamagesSpritesTest, WideMaskIsDrawnAtTheCentreUnturned) {
    engine::TestWorld world;
    CleanRegistry clean;
    ArmList a;
    SpritePtr wide = SolidSprite(6, 2, {0, 0, 0, 255}, "wide");
    // DrawDamage is given no damage, so the one to draw is put into the list first.
    a.list->damage = Damage("W", {3, 3}, wide);
    a.list->currentAngle = 45;
    // Drawing goes into a copy, which leaves the fixture's arm as it was.
    SpritePtr copy = SpriteWithDamage::CopySprite(a.arm);
    a.list->DrawDamage(copy, {3, 3});
    EXPECT_EQ(a.list->currentAngle, 0);
    EXPECT_EQ(At(*copy->texture(), 20, 30).a, 0);
    EXPECT_EQ(At(*copy->texture(), 3, 3).a, 255);
}

TEST(ListDamagesSpritesTest, DamageOfSpriteWaitsForTheSwitchAndUsesTheFirstListThatKnowsTheSprite) {
    engine::TestWorld world;
    CleanRegistry clean;
    ArmList a;
    // A copy of the first list, so it knows the same sprites. If the search did not stop at the
    // first match, this list would take part as well.
    auto second = std::make_shared<ListDamagesSprites>(*a.list);
    engine::GameObject* body = engine::GameObject::Create("body");
    auto* areas = body->AddComponent<AreaBodyList>();
    auto* r = engine::GameObject::Create("arm", body->transform())->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(a.armB);
    // Hidden on purpose: the reaction has to switch the object on again when it changes the
    // sprite.
    r->gameObject()->SetActive(false);
    auto* reaction = body->AddComponent<DamageOfSprite>();
    reaction->idDamage = "A";
    // The null renderer here and the null source in the next line must be passed over without
    // ending the search.
    reaction->list = {r, nullptr};
    reaction->sources = {nullptr, a.list, second};
    int told = 0;
    reaction->onActivationListener.Append(ComponentListener<DamageOfSprite>([&](AreaBody&, DamageOfSprite& d) {
        EXPECT_EQ(&d, reaction);
        ++told;
    }));
    AreaBody& area = areas->Add(AreaBody("armArea"));
    area.transform = r->transform();
    area.listComps = {reaction};

    // With the switch off, an activation leaves the sprite alone, tells no listener and does not
    // use the reaction up, so it can still act later.
    DamageOfSprite::areaEnabled = false;
    area.Activate(1);
    EXPECT_EQ(r->sprite(), a.armB);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(reaction->IsMarkedForDestroy());

    DamageOfSprite::areaEnabled = true;
    area.Activate(1);                                 // used up: activates again
    ASSERT_EQ(SpriteWithDamage::sprites.size(), 1u);  // drawn on the spot, for the skin shown
    EXPECT_EQ(r->sprite(), SpriteWithDamage::sprites[0].sprite());
    EXPECT_EQ(SpriteWithDamage::sprites[0].source, a.armB);
    EXPECT_TRUE(r->gameObject()->activeSelf());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(reaction->IsMarkedForDestroy());
    // Only the list that drew the copy is registered, which shows that the first match was used.
    ASSERT_EQ(ListDamagesSprites::components.size(), 1u);
    EXPECT_EQ(ListDamagesSprites::components[0].get(), a.list.get());
    // The list can now tell which damage the renderer shows.
    EXPECT_TRUE(a.list->CanDamage(r, "B"));
    // An id the list does not have is refused, even for a renderer that shows one of its copies.
    EXPECT_FALSE(a.list->CanDamage(r, "Z"));
    auto* plain = engine::GameObject::Create("plain")->AddComponent<engine::SpriteRenderer>();
    plain->SetSprite(a.arm);
    EXPECT_FALSE(a.list->CanDamage(plain, "A"));  // an undamaged sprite is no copy
    // The reaction was only marked so far; the component is gone after the next step.
    world.Step();
    EXPECT_EQ(body->GetComponent<DamageOfSprite>(), nullptr);
}

TEST(ListDamagesSpritesTest, DamageOfRenderDamagesTheReplacementSprite) {
    engine::TestWorld world;
    CleanRegistry clean;
    ArmList a;
    engine::GameObject* g = engine::GameObject::Create("arm");
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(a.arm);
    auto* reaction = g->AddComponent<DamageOfRender>();
    reaction->render = r;
    reaction->listDamages = a.list;
    reaction->idDamage = "B";
    // The renderer shows the plain arm, but the damage must be drawn on this sprite. The source of
    // the new copy tells which of the two was used.
    reaction->replaceSprite = a.armB;
    AreaBody area("a");
    area.transform = g->transform();
    area.listComps = {reaction};
    area.Activate(1);
    ASSERT_EQ(SpriteWithDamage::sprites.size(), 1u);
    EXPECT_EQ(SpriteWithDamage::sprites[0].source, a.armB);
    EXPECT_EQ(r->sprite(), SpriteWithDamage::sprites[0].sprite());
    // The field still holds the undamaged sprite: the damage went into a copy and not into the
    // replacement.
    EXPECT_EQ(reaction->replaceSprite, a.armB);
    EXPECT_TRUE(reaction->IsMarkedForDestroy());
}

// Two hits on one area in one frame (two pellets of a blast) find the reaction still in place
// but already used up: it acts once, and is gone by the next frame.
TEST(ListDamagesSpritesTest, SpriteReactionsActOnceWhenHitTwiceInOneFrame) {
    // Both reactions must follow the same rule, so the same checks run for each, with a new world
    // and an empty registry every time.
    for (const bool ofRender : {false, true}) {
        engine::TestWorld world;
        CleanRegistry clean;
        ArmList a;
        engine::GameObject* g = engine::GameObject::Create("arm");
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(a.arm);
        int told = 0;
        // The area needs only the base type. The two branches differ in the fields they fill and
        // in the listener type.
        ComponentArea* reaction = nullptr;
        if (ofRender) {
            auto* d = g->AddComponent<DamageOfRender>();
            d->render = r;
            d->listDamages = a.list;
            d->idDamage = "A";
            d->onActivationListener.Append(ComponentListener<DamageOfRender>([&](AreaBody&, DamageOfRender&) { ++told; }));
            reaction = d;
        } else {
            auto* d = g->AddComponent<DamageOfSprite>();
            d->list = {r};
            d->sources = {a.list};
            d->idDamage = "A";
            d->onActivationListener.Append(ComponentListener<DamageOfSprite>([&](AreaBody&, DamageOfSprite&) { ++told; }));
            reaction = d;
        }
        AreaBody area("a");
        area.transform = g->transform();
        area.listComps = {reaction};

        area.Activate(1);
        // Kept from the first hit, so that a second drawing or a swap by the next hit would show
        // as a different sprite.
        const SpritePtr shown = r->sprite();
        area.Activate(1);  // the second pellet, same frame
        EXPECT_EQ(told, 1) << ofRender;
        ASSERT_EQ(SpriteWithDamage::sprites.size(), 1u) << ofRender;
        const Strings& tags = SpriteWithDamage::sprites[0].tagsList;
        // Counted rather than just looked up, since a second drawing could add the same id to the
        // one copy without making a new one.
        EXPECT_EQ(std::count(tags.begin(), tags.end(), "A"), 1) << ofRender;
        EXPECT_EQ(r->sprite(), shown) << ofRender;

        // The mark takes effect here. Until this step the used-up component is still attached, and
        // that is what the second hit met.
        world.Step();
        if (ofRender) EXPECT_EQ(g->GetComponent<DamageOfRender>(), nullptr);
        else EXPECT_EQ(g->GetComponent<DamageOfSprite>(), nullptr);
    }
}

TEST(ListDamagesSpritesTest, SpriteNamesAndLookups) {
    ArmList a;
    // The fallback is null in these two calls, so a match can only come from the skins or the
    // source sprite. A name that fits neither returns the fallback that was passed.
    EXPECT_EQ(a.list->GetSpriteName("arm_b", nullptr), a.armB);
    EXPECT_EQ(a.list->GetSpriteName("arm", nullptr), a.arm);
    EXPECT_EQ(a.list->GetSpriteName("", a.hole), a.hole);
    EXPECT_EQ(a.list->GetSpriteName("leg", a.hole), a.hole);
    // An unknown id gives an empty damage instead of a failure, so callers have to test for it.
    EXPECT_TRUE(a.list->GetDamage("Z").IsEmpty());
    EXPECT_EQ(a.list->GetDamage("B").position, Vector2Int(30, 10));
    // A skin counts as one of the list's own looks. The hole mask does not, although one of the
    // damages uses it.
    EXPECT_TRUE(a.list->CanDamage(a.armB.get(), "A"));
    EXPECT_FALSE(a.list->CanDamage(a.hole.get(), "A"));
}
