/*
 * Turns a list of points into a ribbon of triangles in screen space, with width and colour blended
 * by point index. Drawing and bounds both read points through worldPoint(), so they agree on
 * whether the points are local or in the world.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/inspect.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"

namespace engine {

Vec3 LineRenderer::worldPoint(std::size_t i) const {
    return useWorldSpace ? points_[i] : transform().transformPoint(points_[i]);
}

Bounds LineRenderer::bounds() const {
    if (points_.empty()) return {};
    // Inverted extremes, so the first point replaces both corners.
    Vec3 lo{1e30f, 1e30f, 0}, hi{-1e30f, -1e30f, 0};
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec3 p = worldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    // The ribbon reaches half its width to either side, so the wider end is enough for the whole
    // line.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    const Vec3 padding{pad, pad, 0};
    Bounds b = Bounds::fromMinMax(lo - padding, hi + padding);
    b.center.z = transform().position().z;
    return b;
}

void LineRenderer::draw(RenderContext& context, const Camera& camera) {
    const std::size_t n = points_.size();
    // A single point has no direction, and the blend below divides by n - 1.
    if (n < 2) return;
    auto& verts = context.scratchVertices();
    auto& idx = context.scratchIndices();
    // The scratch buffers belong to the context and may hold an earlier draw's data, so they are
    // emptied first.
    verts.clear();
    idx.clear();
    const float ppu = camera.pixelsPerUnit();
    auto screen = [&](std::size_t i) {
        const Vec3 s = camera.worldToScreenPoint(worldPoint(i));
        return Vec2{s.x, s.y};
    };
    Vec2 prev = screen(0), cur = prev;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 next = i + 1 < n ? screen(i + 1) : cur;
        // Mitre-less join: the normal of the chord through the neighbours.
        Vec2 dir = (i + 1 < n ? next : cur) - (i > 0 ? prev : cur);
        dir = dir.normalized();
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Widths are in world units: 0.2 at 72 pixels per unit gives 7.2 pixels on each side of
        // the line.
        const float half = lerp(startWidth, endWidth, t) * ppu * 0.5f;
        const SDL_Color c = toSdlColor(lerp(startColor, endColor, t));
        // The direction turned by a quarter, scaled to the half width.
        const Vec2 nrm{-dir.y * half, dir.x * half};
        verts.push_back({{cur.x + nrm.x, cur.y + nrm.y}, c, {0, 0}});
        verts.push_back({{cur.x - nrm.x, cur.y - nrm.y}, c, {0, 0}});
        if (i > 0) {
            // Each point adds two vertices, and each point after the first joins its pair to the
            // previous one. For i = 1 the triangles are 0, 1, 2 and 2, 1, 3.
            const int b = static_cast<int>(2 * i);
            idx.insert(idx.end(), {b - 2, b - 1, b, b, b - 1, b + 1});
        }
        prev = cur;
        cur = next;
    }
    context.drawGeometry(nullptr, verts, idx);
}

void LineRenderer::inspect(Inspector& inspector) {
    Renderer::inspect(inspector);
    // A copy, so the point list cannot be resized through this field.
    int count = positionCount();
    inspector.field("positionCount", count);
    inspector.field("startWidth", startWidth);
    inspector.field("endWidth", endWidth);
    inspector.field("startColor", startColor);
    inspector.field("endColor", endColor);
    inspector.field("useWorldSpace", useWorldSpace);
}

}  // namespace engine
