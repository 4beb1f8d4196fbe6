/*
 * Keeps a material's named values in one map and counts changes to them, so that what is derived
 * from them is looked up again only when needed. The setters and SetShader raise version_;
 * shader(), color() and hasColor() go through Refresh, which compares that count and the shader
 * registry's generation with those of its last lookup. Code that changes props_ must raise
 * version_ too, or Refresh keeps handing out the old colour.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

Material::Material(const std::string& shaderName) {
    SetShader(shaderName);
    name_ = shaderName;
}

// The version, the cached lookups and the shader digest start afresh, so the copy looks up its own
// shader on first use. Texture values are shared pointers, so both materials point at the same
// textures.
Material::Material(const Material& o) : Object(o), shaderName_(o.shaderName_), props_(o.props_) { Prepare(); }

// An unknown name prepares nothing here, though shader() falls back to the default sprite shader.
void Material::Prepare() const {
    if (const Shader* s = ShaderRegistry::Find(shaderName_); s && s->prepare) s->prepare(*this);
}

MaterialPtr Material::Create(const std::string& shaderName) { return std::make_shared<Material>(shaderName); }

MaterialPtr Material::Copy(const Material& source) { return std::make_shared<Material>(source); }

void Material::Refresh() const {
    // cachedVersion_ starts at the largest uint64_t, so the first call does the lookup.
    if (cachedVersion_ == version_ && cachedShaders_ == ShaderRegistry::generation()) return;
    const Shader* s = ShaderRegistry::Find(shaderName_);
    shader_ = s ? s : ShaderRegistry::DefaultSprite();
    const MaterialValue* c = Find("_Color");
    hasColor_ = c != nullptr;
    // A _Color holding neither a colour nor a vector counts as present but reads as clear, not
    // white.
    color_ = hasColor_ ? GetColor("_Color") : Color::white();
    cachedVersion_ = version_;
    cachedShaders_ = ShaderRegistry::generation();
}

const Shader* Material::shader() const {
    Refresh();
    return shader_;
}

Color Material::color() const {
    Refresh();
    return color_;
}

bool Material::hasColor() const {
    Refresh();
    return hasColor_;
}

void Material::SetShader(const std::string& shaderName) {
    ++version_;
    shaderName_ = shaderName;
    // Values already set win over the new shader's defaults, and properties of the former shader
    // stay.
    if (const Shader* s = ShaderRegistry::Find(shaderName))
        for (auto& [n, v] : s->properties)
            if (props_.find(n) == props_.end()) props_.emplace(n, v);
    Prepare();
}

bool Material::HasProperty(std::string_view name) const { return props_.find(name) != props_.end(); }

const MaterialValue* Material::Find(std::string_view name) const {
    auto it = props_.find(name);
    return it == props_.end() ? nullptr : &it->second;
}

template <class T> static const T* As(const MaterialValue* v) { return v ? std::get_if<T>(v) : nullptr; }

float Material::GetFloat(std::string_view n) const {
    auto* p = As<float>(Find(n));
    return p ? *p : 0.0f;
}
int Material::GetInt(std::string_view n) const { return static_cast<int>(GetFloat(n)); }
Color Material::GetColor(std::string_view n) const {
    const MaterialValue* v = Find(n);
    if (auto* c = As<Color>(v)) return *c;
    if (auto* q = As<Vector4>(v)) return {q->x, q->y, q->z, q->w};
    return Color::clear();
}
Vector4 Material::GetVector(std::string_view n) const {
    const MaterialValue* v = Find(n);
    if (auto* q = As<Vector4>(v)) return *q;
    if (auto* c = As<Color>(v)) return {c->r, c->g, c->b, c->a};
    return {};
}
std::vector<Vector4> Material::GetVectorArray(std::string_view n) const {
    auto* p = As<std::vector<Vector4>>(Find(n));
    return p ? *p : std::vector<Vector4>{};
}
Texture2D* Material::GetTexture(std::string_view n) const {
    auto* p = As<TexturePtr>(Find(n));
    return p ? p->get() : nullptr;
}
TexturePtr Material::GetTexturePtr(std::string_view n) const {
    auto* p = As<TexturePtr>(Find(n));
    return p ? *p : nullptr;
}

// Replacing a value can change its type: after SetFloat on a colour, GetColor returns clear.
template <class T> static void Put(std::map<std::string, MaterialValue, std::less<>>& m, std::string_view n, T v) {
    auto it = m.find(n);
    if (it == m.end()) m.emplace(std::string(n), std::move(v));
    else it->second = std::move(v);
}

void Material::SetFloat(std::string_view n, float v) {
    ++version_;
    Put(props_, n, v);
}
void Material::SetInt(std::string_view n, int v) {
    ++version_;
    // Stored as float, so whole numbers beyond 2^24 may be rounded: 16777217 reads back as
    // 16777216.
    Put(props_, n, static_cast<float>(v));
}
void Material::SetColor(std::string_view n, Color c) {
    ++version_;
    Put(props_, n, c);
}
void Material::SetVector(std::string_view n, Vector4 v) {
    ++version_;
    Put(props_, n, v);
}
void Material::SetVectorArray(std::string_view n, std::vector<Vector4> v) {
    ++version_;
    Put(props_, n, std::move(v));
}
void Material::SetTexture(std::string_view n, TexturePtr t) {
    ++version_;
    Put(props_, n, std::move(t));
}

std::vector<std::string> Material::PropertyNames() const {
    std::vector<std::string> out;
    for (auto& [n, v] : props_) out.push_back(n);
    return out;
}

// Built on the first call and shared, so a change made through it reaches all its users.
const MaterialPtr& Material::DefaultSprite() {
    static MaterialPtr m = [] {
        auto p = std::make_shared<Material>("Sprites/Default");
        p->SetName("Sprites-Default");
        return p;
    }();
    return m;
}

}  // namespace engine
