// A loading object made of steps, run one a frame by the loading screen; the list is made the
// first time the screen asks for its size.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "game/core/IScreenLoadingGame.h"

namespace content {

class LoadingSteps : public game::IScreenLoadingGame {
public:
    using Steps = std::vector<std::function<void()>>;
    explicit LoadingSteps(std::function<Steps()> make) : make_(std::move(make)) {}

    void OnStartLoading(game::ILoadingScreen&) override { next_ = 0; }
    int GetSizeData() override { return static_cast<int>(steps().size()); }
    void OnLoad(game::ILoadingScreen&) override { RunNext(); }
    // Runs the next step; false once every step has run. The menu calls it too, for a start
    // whose loading screen was skipped.
    bool RunNext() {
        Steps& s = steps();
        if (next_ >= s.size()) return false;
        s[next_++]();
        return true;
    }

private:
    Steps& steps() {
        if (make_) {
            steps_ = make_();
            make_ = nullptr;
        }
        return steps_;
    }
    std::function<Steps()> make_;
    Steps steps_;
    size_t next_ = 0;
};

}  // namespace content
