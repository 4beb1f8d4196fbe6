#include "engine/render/ScreenshotWriter.h"

#include <libdeflate.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/io/Application.h"

namespace engine {

namespace {

struct Job {
    std::string path;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
};

void PutU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

// Closes the chunk whose length field starts at `at`: its length, then the CRC of its type and data.
void EndChunk(std::string& out, size_t at) {
    const size_t data = out.size() - at - 8;
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>(static_cast<uint32_t>(data) >> (24 - 8 * k));
    PutU32(out, libdeflate_crc32(0, out.data() + at + 4, data + 4));
}

// The worker's encoder. Every row is stored "up"-filtered (its difference from the row above):
// a frame repeats its rows a lot (sky, floor, walls), which leaves long runs of zeros, and the
// filter is one subtraction a byte. libdeflate's fastest level packs that twice as fast as
// zlib's and a little smaller. Its buffers are kept from one screenshot to the next.
class Encoder {
public:
    Encoder() : compressor_(libdeflate_alloc_compressor(1)) {}
    ~Encoder() { libdeflate_free_compressor(compressor_); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // An RGB PNG of `px` (w * h, RGBA in memory order, rows top first); false, `out` empty, when
    // it fails.
    bool Encode(const std::vector<uint32_t>& px, int w, int h, std::string& out) {
        out.clear();
        if (!compressor_ || w <= 0 || h <= 0 || px.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
            return false;
        const size_t stride = static_cast<size_t>(w) * 3 + 1;
        rows_.resize(stride * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = px.data() + static_cast<size_t>(y) * w;
            uint8_t* o = rows_.data() + stride * static_cast<size_t>(y);
            *o++ = 2;  // up; the row above the first one counts as zeros
            if (y == 0) {
                for (int x = 0; x < w; ++x, o += 3) {
                    const uint32_t v = row[x];
                    o[0] = static_cast<uint8_t>(v);
                    o[1] = static_cast<uint8_t>(v >> 8);
                    o[2] = static_cast<uint8_t>(v >> 16);
                }
                continue;
            }
            const uint32_t* above = row - w;
            for (int x = 0; x < w; ++x, o += 3) {
                const uint32_t v = row[x], a = above[x];
                o[0] = static_cast<uint8_t>(v - a);
                o[1] = static_cast<uint8_t>((v >> 8) - (a >> 8));
                o[2] = static_cast<uint8_t>((v >> 16) - (a >> 16));
            }
        }
        const size_t bound = libdeflate_zlib_compress_bound(compressor_, rows_.size());
        out.reserve(8 + 25 + 12 + bound + 12);
        out.append("\x89PNG\r\n\x1a\n", 8);
        size_t at = out.size();
        out.append("\0\0\0\0IHDR", 8);
        PutU32(out, static_cast<uint32_t>(w));
        PutU32(out, static_cast<uint32_t>(h));
        out.append("\x08\x02\0\0\0", 5);  // 8 bits, RGB, deflate, filtered, not interlaced
        EndChunk(out, at);
        at = out.size();
        out.append("\0\0\0\0IDAT", 8);
        const size_t data = out.size();
        out.resize(data + bound);
        const size_t packed = libdeflate_zlib_compress(compressor_, rows_.data(), rows_.size(), out.data() + data, bound);
        if (packed == 0) {
            out.clear();
            return false;
        }
        out.resize(data + packed);
        EndChunk(out, at);
        at = out.size();
        out.append("\0\0\0\0IEND", 8);
        EndChunk(out, at);
        return true;
    }

private:
    libdeflate_compressor* compressor_;
    std::vector<uint8_t> rows_;
};

// The worker and its queue. Started with the first screenshot; the program's end waits for
// what is queued and stops it. Pixel buffers come back to be filled again, so a screenshot
// costs the frame loop one copy into memory that is already there.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Push(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(m_);
            if (!spare_.empty()) {
                job.pixels = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        job.path = path;
        job.pixels.assign(pixels.begin(), pixels.end());
        job.w = w;
        job.h = h;
        {
            std::lock_guard<std::mutex> lock(m_);
            jobs_.push_back(std::move(job));
            ++pending_;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }
    bool Finish() {
        std::unique_lock<std::mutex> lock(m_);
        done_.wait(lock, [this] { return pending_ == 0; });
        const bool ok = !failed_;
        failed_ = false;
        return ok;
    }

private:
    void Run() {
        Encoder encoder;
        std::string png;
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            const bool ok = encoder.Encode(job.pixels, job.w, job.h, png) && WriteFileAtomic(job.path, png);
            if (!ok) std::fprintf(stderr, "screenshot %s could not be written\n", job.path.c_str());
            lock.lock();
            if (spare_.size() < 2) spare_.push_back(std::move(job.pixels));
            if (!ok) failed_ = true;
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::vector<std::vector<uint32_t>> spare_;
    int pending_ = 0;
    bool failed_ = false, stop_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

bool ScreenshotWriter::Queue(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return false;
    if (pixels.empty() || w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
        return false;
    TheWorker().Push(path, pixels, w, h);
    return true;
}

bool ScreenshotWriter::Finish() { return TheWorker().Finish(); }

}  // namespace engine
