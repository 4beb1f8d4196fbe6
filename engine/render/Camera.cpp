/*
 * Keeps a registry of awakened cameras and converts points between world, viewport and screen
 * space. Awake adds a camera to the registry and the destructor removes it, so main and AllCameras
 * can walk the list without searching the scene. The conversions meet in viewport space: world to
 * screen and back are each two steps through it. Both world steps take position and rotation from
 * ViewOf, so they stay inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

void Camera::Awake() {
    creationIndex_ = ++nextIndex_;
    // A camera counts from its first activation (an inactive one is never asked for).
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

std::vector<Camera*>& Camera::Live() {
    static std::vector<Camera*> live;
    return live;
}

// Without this the registry would keep a dangling pointer. A camera that never awoke is not in the
// list, and the erase then removes nothing.
Camera::~Camera() {
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    AllCameras(cams);
    return cams;
}

void Camera::AllCameras(std::vector<Camera*>& cams) {
    cams.clear();
    for (Camera* c : Live())
        if (c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) cams.push_back(c);
    // By depth, then creation; an insertion sort, stable and without a scratch buffer for these few.
    auto before = [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->creationIndex_ < b->creationIndex_;
    };
    // Cameras created 1, 2, 3 with depths 0, -1, -1 come out as 2, 3, 1.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && before(cams[j], cams[j - 1]); --j) std::swap(cams[j], cams[j - 1]);
}

// Goes by registry order, not depth, and passes over cameras whose object is marked for
// destruction. The first untagged candidate is only a fallback, so the loop runs on in search of a
// tagged one.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* cam : Live()) {
        GameObject* g = cam->gameObject();
        if (!g || !cam->enabled() || !g->activeInHierarchy() || g->IsMarkedForDestroy()) continue;
        if (g->tag == "MainCamera") return cam;
        if (!first) first = cam;
    }
    return first;
}

// Zero or less means "not set": a 1280 by 720 screen then gives about 1.78.
float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::unitsPerPixel() const {
    return 2.0f * orthographicSize_ / static_cast<float>(std::max(1, pixelHeight()));
}

namespace {
struct View {
    Vector3 pos;
    float c, s;  // cos and sin of the camera's z angle
};
// Without a transform the camera counts as unrotated at the origin.
View ViewOf(const Camera& cam) {
    Transform* t = cam.transform();
    View v{t ? t->position() : Vector3{}, 1, 0};
    if (t) {
        float a = t->WorldAngle() * Mathf::Deg2Rad;
        v.c = std::cos(a);
        v.s = std::sin(a);
    }
    return v;
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    View v = ViewOf(*this);
    float dx = p.x - v.pos.x, dy = p.y - v.pos.y;
    // Rotates by minus the camera's angle. At 90 degrees (c = 0, s = 1) a point one unit above the
    // camera gets lx = 1, ly = 0, so it shows to the right.
    float lx = v.c * dx + v.s * dy, ly = -v.s * dx + v.c * dy;
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    // With size 5 and aspect 2 the half extents are 10 and 5: an offset of (10, 5) gives (1, 1),
    // the top right corner, and no offset gives (0.5, 0.5).
    return {lx / (2 * w) + 0.5f, ly / (2 * h) + 0.5f, p.z - v.pos.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    View v = ViewOf(*this);
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    float lx = (p.x - 0.5f) * 2 * w, ly = (p.y - 0.5f) * 2 * h;
    return {v.pos.x + v.c * lx - v.s * ly, v.pos.y + v.s * lx + v.c * ly, v.pos.z + p.z};
}

// The divisors cannot be zero, since Screen::SetResolution stores at least 1 for each side.
Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

}  // namespace engine
