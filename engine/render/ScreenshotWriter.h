// Screenshots written off the frame: the frame loop only copies the frame; one worker thread
// encodes the PNG and writes the file (atomically), so a screenshot never holds up a frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ScreenshotWriter {
public:
    // Queues a copy of `pixels` (w * h, rows top first) for `path`; false, and nothing queued,
    // when the folder is not there or the pixels are not w * h.
    static bool Queue(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h);
    // Waits until every queued screenshot is on disk; false when any since the last call
    // could not be encoded or written.
    static bool Finish();
};

}  // namespace engine
