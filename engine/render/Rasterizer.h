// The rasteriser: draws one item (a plain, textured or shaded quad) into the framebuffer. The
// quad-to-pixel mapping is kept in doubles.
#pragma once
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine::raster {

struct DMat {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static DMat From(const Matrix2D& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    DMat operator*(const DMat& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Invert(DMat& out) const {
        double det = a * d - b * c;
        if (std::fabs(det) < 1e-14) return false;
        double id = 1.0 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

// Draws `it` with `worldToDev` mapping its world (or screen) units to device pixels, y down.
void Raster(const DrawItem& it, const DMat& worldToDev, Framebuffer& fb);

struct Prepared;

// Draws items in order, a band of rows at a time: each band gets every item that reaches it,
// so the band stays in cache while they are blended. A pixel gets the same blends in the
// same order as item by item, and every row is worked out as it would be alone, so the frame
// is the same bits whatever the bands or threads. With more than one thread, other threads
// take whole bands; an item whose shader calls its own per-pixel function is drawn on the
// calling thread with every earlier item already in the frame. Draw returns when all is in
// the frame. One caller at a time.
class BandRaster {
public:
    static constexpr int kBandRows = 32;  // with one thread; half as many with more
    static constexpr int kMaxThreads = 64;

    BandRaster();
    ~BandRaster();
    BandRaster(const BandRaster&) = delete;
    BandRaster& operator=(const BandRaster&) = delete;

    void Draw(const std::vector<const DrawItem*>& items, const DMat& worldToDev, Framebuffer& fb);
    // Threads drawing bands, the caller's included; 0 or less: DefaultThreads().
    void SetThreads(int n);
    int threads() const { return threads_; }
    // Up to four of the machine's cores.
    static int DefaultThreads();

private:
    void Flush(Framebuffer& fb);
    void DrawBand(int band);
    void RunBands();
    void WorkerLoop();
    void StartWorkers();
    void StopWorkers();

    static constexpr size_t kSlotChunk = 256;
    std::vector<std::unique_ptr<Prepared[]>> slots_;  // kept from batch to batch, never moved
    std::vector<Prepared*> pending_;
    ShaderPlainOutside told_;          // what the shaders' begin tells, item after item
    std::vector<ShaderStamp> stamps_;  // the stamps of the items waiting for their bands
    Framebuffer* fb_ = nullptr;
    int bands_ = 0, bandRows_ = kBandRows;
    int threads_ = 1;
    std::atomic<int> nextBand_{0};
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t job_ = 0;
    int busy_ = 0;
    bool stop_ = false;
};

// Screen pixels (origin bottom-left) to device pixels of a frame `h` high.
DMat ScreenToDevice(int h);

}  // namespace engine::raster
