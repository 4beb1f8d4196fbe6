// The material damage reaction: when it stays on, what it puts into the renderers' materials,
// its id text and its decal stamp.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/DamageTestSupport.h"
#include "game/damage/DamageTextureMaterial.h"

using namespace game;
using damage_test::At;
using engine::Color32;

namespace {

// The world is the first member, so it exists before the object and renderer are created and is
// destroyed after the other members.
struct MaterialPart {
    engine::TestWorld world;
    engine::GameObject* g = engine::GameObject::Create("part");
    engine::SpriteRenderer* r = g->AddComponent<engine::SpriteRenderer>();
    engine::TexturePtr texture = engine::Texture2D::Create(8, 8);
    engine::TexturePtr decal = engine::Texture2D::Create(2, 2);
    engine::MaterialPtr material = engine::Material::Create("Test/Damaged");

    // The scope closes when the function returns, after the last assignment, so Awake already sees
    // the texture, decal and material. Passing false leaves the texture null, which is the
    // missing-data case.
    DamageTextureMaterial* Make(bool withTexture = true) {
        engine::BuildScope scope;  // fields first, then Awake
        auto* d = g->AddComponent<DamageTextureMaterial>();
        d->texture = withTexture ? texture : nullptr;
        d->decal = decal;
        d->material = material;
        d->renders = {r};
        d->nameDamage = "wound";
        return d;
    }
};

}  // namespace

TEST(DamageTextureMaterialTest, StaysOnOnlyWithItsDataAndTheSwitch) {
    struct Case {
        bool texture, areaEnabled, on;
    };
    // Each row gets a new part. The second lacks the texture and the third has the switch off, so
    // either one alone is enough to turn the component off.
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        MaterialPart s;
        DamageOfSprite::areaEnabled = c.areaEnabled;
        EXPECT_EQ(s.Make(c.texture)->enabled(), c.on);
        // The switch is static and outlives the part. A failed EXPECT does not leave the loop
        // body, so this reset still runs.
        DamageOfSprite::areaEnabled = true;
    }
}

TEST(DamageTextureMaterialTest, PutsItsTextureIntoTheRenderersAndKeepsIt) {
    MaterialPart s;
    DamageTextureMaterial* d = s.Make();
    // The colour is set before the area is initialized, because the material's _Color is expected
    // to carry it. These fractions are exact in binary, so the comparison needs no tolerance.
    s.r->SetColor({0.5f, 0.25f, 1, 1});
    AreaBody area("a");
    area.transform = s.g->transform();
    // Both numbers print without rounding, which fixes the id text below: the name, a colon, then
    // x;y.
    area.position = {0.125f, -2};
    area.listComps = {d};
    int told = 0;
    d->onActivationListener.Append(
        ComponentListener<DamageTextureMaterial>([&](AreaBody&, DamageTextureMaterial&) { ++told; }));
    std::deque<AreaBody> list;
    area.Initialize(list);  // set-up: OnStartArea
    EXPECT_EQ(s.r->material()->shaderName(), "Test/Damaged");
    EXPECT_EQ(s.r->material()->GetTexture("_MainTex"), s.texture.get());
    EXPECT_EQ(s.r->material()->GetColor("_Color"), engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(d->IdDamage(area), "wound:0.125;-2");
    area.Activate(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(s.r->material()->GetTexture("_MainTex"), s.texture.get());  // no copy under that id
    EXPECT_FALSE(d->IsMarkedForDestroy());
}

TEST(DamageTextureMaterialTest, StampsItsDecalAndUploads) {
    MaterialPart s;
    DamageTextureMaterial* d = s.Make();
    s.decal->SetPixels32(std::vector<Color32>(4, Color32{255, 0, 0, 255}));
    s.texture->SetPixels32(std::vector<Color32>(64, Color32{0, 255, 0, 255}));
    // Read after both SetPixels32 calls, so the difference of one below comes from AddDecal alone.
    const uint32_t uploads = s.texture->uploadVersion();
    d->overlay = DamageTextureMaterial::Action::Multiply;
    d->AddDecal(nullptr, {4, 4});
    EXPECT_EQ(At(*s.texture, 4, 4), (Color32{0, 0, 0, 255}));  // red times green
    EXPECT_EQ(At(*s.texture, 0, 7), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(s.texture->uploadVersion(), uploads + 1);
    // The pixel is black from the multiply, so the red expected next can only come from the decal
    // itself, not from a blend with what lay there.
    d->overlay = DamageTextureMaterial::Action::Default;
    d->AddDecal(nullptr, {4, 4});
    EXPECT_EQ(At(*s.texture, 4, 4), (Color32{255, 0, 0, 255}));
}
