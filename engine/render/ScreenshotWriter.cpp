#include "engine/render/ScreenshotWriter.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/io/Application.h"
#include "engine/render/Framebuffer.h"

namespace engine {

namespace {

struct Job {
    std::string path;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
};

// The worker and its queue. Started with the first screenshot; the program's end waits for
// what is queued and stops it.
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
    void Push(Job job) {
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
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, nothing left
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            const std::vector<uint8_t> png = Framebuffer::EncodePixelsToPNG(job.pixels, job.w, job.h, false);
            const bool ok = !png.empty() && WriteFileAtomic(job.path, std::string(png.begin(), png.end()));
            if (!ok) std::fprintf(stderr, "screenshot %s could not be written\n", job.path.c_str());
            lock.lock();
            if (!ok) failed_ = true;
            if (--pending_ == 0) done_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    int pending_ = 0;
    bool failed_ = false, stop_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

bool ScreenshotWriter::Queue(const std::string& path, std::vector<uint32_t> pixels, int w, int h) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return false;
    if (pixels.empty() || w <= 0 || h <= 0) return false;
    TheWorker().Push({path, std::move(pixels), w, h});
    return true;
}

bool ScreenshotWriter::Finish() { return TheWorker().Finish(); }

}  // namespace engine
