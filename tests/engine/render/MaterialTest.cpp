// Materials and shaders: declared properties, typed reads and writes, copies; a renderer's
// shared material against its own copy; sorting layers by name and id.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// Declares one property of each kind: a vector, a number and a texture that starts out null. Each
// test using the shader registers it itself, so the tests don't depend on their order.
void RegisterTestShader() {
    Shader s;
    s.name = "Test/Slots";
    s.properties = {{"PositionHole0", Vector4{0, 0, 1, 1}}, {"_Width", 8.0f}, {"_Tex", TexturePtr{}}};
    // Begin returns the function that colours the pixels. These tests draw nothing, so plain white
    // will do.
    s.begin = [](const ShaderContext&) -> PixelFunction { return [](const PixelInput&) { return Color::white(); }; };
    ShaderRegistry::Register(s);
}
}  // namespace

TEST(Material, StartsWithItsShadersPropertiesAndReadsByType) {
    RegisterTestShader();
    auto m = Material::Create("Test/Slots");
    EXPECT_EQ(m->shaderName(), "Test/Slots");
    EXPECT_TRUE(m->HasProperty("PositionHole0"));
    EXPECT_TRUE(m->HasProperty("_Tex"));
    EXPECT_FALSE(m->HasProperty("PositionHole1"));
    EXPECT_EQ(m->GetVector("PositionHole0"), (Vector4{0, 0, 1, 1}));
    // The default was declared as the float 8.0 and can be read as an int without being set first.
    EXPECT_EQ(m->GetInt("_Width"), 8);

    // The shader declares none of _Count, _Scale, _Tint or _Points; a material stores such values
    // all the same and gives them back.
    m->SetInt("_Count", 3);
    m->SetFloat("_Scale", 2.75f);
    m->SetColor("_Tint", Color(1, 0, 0, 0.5f));
    m->SetVectorArray("_Points", {{1, 2, 3, 4}, {5, 6, 7, 8}});
    auto tex = Texture2D::Create(2, 2);
    m->SetTexture("_Tex", tex);
    EXPECT_EQ(m->GetInt("_Count"), 3);
    EXPECT_FLOAT_EQ(m->GetFloat("_Count"), 3.0f);
    // The fraction is cut off, not rounded: 2.75 reads as 2.
    EXPECT_EQ(m->GetInt("_Scale"), 2);  // ints and floats share one number
    EXPECT_EQ(m->GetColor("_Tint"), Color(1, 0, 0, 0.5f));
    ASSERT_EQ(m->GetVectorArray("_Points").size(), 2u);
    EXPECT_EQ(m->GetVectorArray("_Points")[1], (Vector4{5, 6, 7, 8}));
    EXPECT_EQ(m->GetTexture("_Tex"), tex.get());
    // Missing or of another kind: neutral values.
    EXPECT_EQ(m->GetFloat("_Nothing"), 0.0f);
    // _Count exists but holds a number, so reading it as a texture gives null and no conversion is
    // tried.
    EXPECT_EQ(m->GetTexture("_Count"), nullptr);
    EXPECT_TRUE(m->GetVectorArray("_Tex").empty());
}

// A copy starts with the source's current values and shader, but has its own instance id and
// storage: the write to b leaves a at 0.5.
TEST(Material, CopiesAreIndependentAndUnknownShadersDrawAsSprites) {
    RegisterTestShader();
    auto a = Material::Create("Test/Slots");
    a->SetVector("PositionHole0", {0.5f, 0.5f, 1, 1});
    auto b = Material::Copy(*a);
    b->SetVector("PositionHole0", {0.1f, 0.2f, -1, 1});
    EXPECT_EQ(a->GetVector("PositionHole0"), (Vector4{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(b->shaderName(), "Test/Slots");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());

    // An unknown name is kept as asked for while the default sprite shader stands in for drawing.
    // Switching to a registered shader later brings in that shader's declared properties.
    auto u = Material::Create("No/Such");
    EXPECT_EQ(u->shaderName(), "No/Such");
    EXPECT_EQ(u->shader(), ShaderRegistry::DefaultSprite());
    u->SetShader("Test/Slots");
    EXPECT_TRUE(u->HasProperty("_Width"));
}

TEST(Material, RendererCopiesItsMaterialOnceAndClonesGetTheirOwn) {
    TestWorld world;
    RegisterTestShader();
    auto shared = Material::Create("Test/Slots");
    auto* go = GameObject::Create("body");
    auto* r = go->AddComponent<SpriteRenderer>();
    // A renderer that was given no material reports the common default one instead of null.
    EXPECT_EQ(r->sharedMaterial(), Material::DefaultSprite());
    r->SetSharedMaterial(shared);
    EXPECT_FALSE(r->hasOwnMaterial());
    // The first call to material() makes the renderer's own copy, and later calls return that same
    // one. From then on sharedMaterial() returns the copy as well, so the original can't be
    // reached through this renderer.
    const MaterialPtr own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(r->sharedMaterial(), own);
    own->SetVector("PositionHole0", {0.3f, 0.3f, 1, 1});
    // The write went to the copy, so other users of the shared material still see the shader's
    // default.
    EXPECT_EQ(shared->GetVector("PositionHole0"), (Vector4{0, 0, 1, 1}));

    GameObject* clone = Instantiate(go);
    auto* rc = clone->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(rc);
    // The clone doesn't count as owning a material until it asks for one. Its first material()
    // call then makes a separate copy, which starts from the 0.3 values of the source renderer,
    // not from the shader's defaults.
    EXPECT_FALSE(rc->hasOwnMaterial());
    EXPECT_NE(rc->material(), own);
    EXPECT_EQ(rc->material()->GetVector("PositionHole0"), (Vector4{0.3f, 0.3f, 1, 1}));
    // Creation indices grow, so a clone ranks after the renderer it was made from.
    EXPECT_GT(rc->creationIndex(), r->creationIndex());

    r->SetMaterial(shared);  // takes a copy of what it is given
    // Unlike SetSharedMaterial, SetMaterial leaves the renderer owning its material at once, with
    // no call to material() needed.
    EXPECT_TRUE(r->hasOwnMaterial());
    EXPECT_NE(r->sharedMaterial(), shared);
    EXPECT_EQ(r->sharedMaterial()->shaderName(), "Test/Slots");
}
