// Orthographic camera: it looks down -z at its x, y; the view is 2 * orthographicSize units high
// and aspect times that wide. Screen points are pixels with origin bottom-left; viewport
// points 0..1.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
    ZS_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;
    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, by depth then creation.
    static std::vector<Camera*> allCameras();
    // The same into `out`, reusing its storage.
    static void AllCameras(std::vector<Camera*>& out);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    bool orthographic() const { return true; }
    // The target's width / height unless set.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = -1; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit n set: objects of layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int m) { cullingMask_ = m; }

    // Size of the target in pixels (the screen).
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;  // z of the result: the camera's z + p.z
    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;

    // World units per screen pixel.
    float unitsPerPixel() const;

    // After a camera has drawn the world into the frame.
    static inline Event<Camera*> onPostRender;

    void Awake() override;

private:
    float orthographicSize_ = 5.0f;
    float aspect_ = -1;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = -1;
    int cullingMask_ = -1;
    uint64_t creationIndex_ = 0;
    static inline uint64_t nextIndex_ = 0;
    // Every live camera in creation order: searching the scene each time is too slow for code
    // that asks for the main camera every frame.
    static std::vector<Camera*>& Live();
};

}  // namespace engine
