// Materials: a shader name plus named properties (numbers, colours, vectors, vector arrays,
// textures). Shaders are C++ functions registered by name (see Shader.h); a new material
// receives the properties its shader declares, with their defaults.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Shader;
class Material;
using MaterialPtr = std::shared_ptr<Material>;

// Floats and ints share one number, as shader properties do (GetInt truncates).
using MaterialValue = std::variant<float, Color, Vector4, std::vector<Vector4>, TexturePtr>;

class Material : public Object {
public:
    explicit Material(const std::string& shaderName = "Sprites/Default");
    Material(const Material& o);  // a copy: new object, same shader and property values
    static MaterialPtr Create(const std::string& shaderName);
    static MaterialPtr Copy(const Material& source);

    const std::string& shaderName() const { return shaderName_; }
    // The registered shader, or the default sprite shader when the name is unknown.
    const Shader* shader() const;
    // Switches shader and adds the new shader's declared properties that are missing.
    void SetShader(const std::string& shaderName);

    // True when the property exists (declared by the shader or set on this material), of any type.
    bool HasProperty(std::string_view name) const;

    // Getters return 0 / clear / zero / empty / null for a missing property (or one of another type).
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::vector<Vector4> GetVectorArray(std::string_view name) const;
    Texture2D* GetTexture(std::string_view name) const;
    TexturePtr GetTexturePtr(std::string_view name) const;

    // Setters add the property when missing.
    void SetFloat(std::string_view name, float v);
    void SetInt(std::string_view name, int v);
    void SetColor(std::string_view name, Color c);
    void SetVector(std::string_view name, Vector4 v);
    void SetVectorArray(std::string_view name, std::vector<Vector4> v);
    void SetTexture(std::string_view name, TexturePtr t);

    // "_Color" and "_MainTex".
    Color color() const;
    bool hasColor() const;  // HasProperty("_Color")
    void SetColor(Color c) { SetColor("_Color", c); }
    Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    // Property names in name order (tests, debugging).
    std::vector<std::string> PropertyNames() const;
    // Fast read for shaders (no copy); null when missing.
    const MaterialValue* Find(std::string_view name) const;

    // The shared material sprite renderers start with ("Sprites-Default").
    static const MaterialPtr& DefaultSprite();

    // Changes whenever a property or the shader changes.
    uint64_t version() const { return version_; }
    // What the shader derived from the properties, kept with the material so that it reads
    // them once rather than for every quad; stale once version() has moved past `version`.
    struct ShaderDigest {
        std::shared_ptr<void> data;
        const void* kind = nullptr;  // whose digest it is (a shader's own tag)
        uint64_t version = ~uint64_t{0};
    };
    ShaderDigest& shaderDigest() const { return digest_; }

private:
    void Refresh() const;
    void Prepare() const;

    std::string shaderName_;
    std::map<std::string, MaterialValue, std::less<>> props_;
    uint64_t version_ = 0;
    mutable ShaderDigest digest_;
    // Looked up once per version (and registry change): the shader and "_Color".
    mutable uint64_t cachedVersion_ = ~uint64_t{0}, cachedShaders_ = ~uint64_t{0};
    mutable const Shader* shader_ = nullptr;
    mutable bool hasColor_ = false;
    mutable Color color_;
};

}  // namespace engine
