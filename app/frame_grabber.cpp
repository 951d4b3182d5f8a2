/*
 * Registers one overlay for its lifetime that does nothing until save() points pending_ at a path
 * and draws a frame. During that draw the overlay reads the pixels back, writes the file and
 * leaves the outcome in result_, which save() returns.
 */
#include "app/frame_grabber.h"

#include <filesystem>
#include <system_error>

#include "engine/capture/image_codec.h"
#include "engine/capture/screen_capture.h"
#include "engine/platform/app.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"

namespace app {

namespace {
constexpr int kGrabOrder = 2'000'000;  // above the UI and the debug inspector
}

FrameGrabber::FrameGrabber(engine::App& app) : app_(app) {
    overlay_ = app_.renderSystem().addOverlay(kGrabOrder, [this](engine::RenderContext& ctx) {
        if (!pending_) return;
        const auto image = engine::captureFrame(ctx.sdl());
        if (!image) {
            result_ = "the renderer cannot read back the frame";
        } else if (!engine::saveImage(*image, *pending_)) {
            result_ = "cannot write " + *pending_;
        } else {
            result_.clear();
        }
        pending_ = nullptr;
    });
}

FrameGrabber::~FrameGrabber() {
    // The overlay's lambda holds `this`, so it must not outlive the grabber.
    app_.renderSystem().removeOverlay(overlay_);
}

std::string FrameGrabber::save(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Set before drawing, so this text remains if the overlay never runs.
    result_ = "the frame was not drawn";
    pending_ = &path;
    app_.renderSystem().drawFrame();
    pending_ = nullptr;
    return result_;
}

}  // namespace app
