#pragma once

#include <string>

namespace engine {
class App;
}

namespace app {

// Saves pictures of the current frame through the engine's capture: the world is drawn again
// (headless runs draw nothing otherwise) and read back from an overlay above everything, before
// the frame would be presented.
class FrameGrabber {
  public:
    explicit FrameGrabber(engine::App& app);
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;
    ~FrameGrabber();

    // PNG (or JPEG by extension). Returns an error text, or empty once the file is written.
    [[nodiscard]] std::string save(const std::string& path);

  private:
    engine::App& app_;
    int overlay_ = 0;
    const std::string* pending_ = nullptr;
    std::string result_;
};

}  // namespace app
