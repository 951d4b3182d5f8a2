/*
 * Turns an outline into convex polygons in stages: clean the points, return early if they are
 * already convex and few enough, clip ears into triangles, then greedily merge triangles across
 * shared edges. Between cleaning and output, pieces are lists of indices into the cleaned points,
 * so shared edges are found by comparing integers instead of coordinates. Every stage after
 * cleaning relies on counter-clockwise order, where a positive cross product means a left turn.
 */
#include "engine/physics/convex_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kEpsilon = 1e-7f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(std::span<const Vec2> p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Expects a counter-clockwise triangle. Points on the border count as inside, so a vertex touching
// a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= -kEpsilon && cross(b, c, p) >= -kEpsilon &&
           cross(c, a, p) >= -kEpsilon;
}

using Piece = std::vector<int>;  // indices into the cleaned outline, counter-clockwise

bool convexPiece(const Piece& piece, const std::vector<Vec2>& v) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(v[piece[i]], v[piece[(i + 1) % n]], v[piece[(i + 2) % n]]) < -kEpsilon)
            return false;
    return true;
}

// Joins two pieces along a shared edge when the union is convex and small enough.
bool tryMerge(const Piece& p, const Piece& q, const std::vector<Vec2>& v, int maxVertices,
              Piece& merged) {
    const std::size_t np = p.size(), nq = q.size();
    // The two shared vertices are counted once: two triangles give 3 + 3 - 2 = 4 points.
    if (static_cast<int>(np + nq - 2) > maxVertices) return false;
    for (std::size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            // Both pieces run counter-clockwise, so they pass their shared edge in opposite
            // directions: a to b in p, b to a in q.
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            merged.clear();
            // p from b round to a, then q's vertices strictly between a and b.
            for (std::size_t k = 0; k < np; ++k)
                merged.push_back(p[(i + 1 + k) % np]);
            // Starts at 2 because q[j] and q[j + 1] are b and a, already added from p. For p
            // {0,1,2} and q {0,2,3} the shared edge is 2 to 0, and the result is {0,1,2,3}.
            for (std::size_t k = 2; k < nq; ++k)
                merged.push_back(q[(j + k) % nq]);
            return convexPiece(merged, v);
        }
    }
    return false;
}
}  // namespace

bool isConvex(std::span<const Vec2> outline) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    // The sign turns clockwise outlines into the same test, so either winding works.
    const float sign = signedArea(outline) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i)
        if (sign * cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) < -kEpsilon)
            return false;
    return true;
}

bool decomposeConvex(std::span<const Vec2> outline, int maxVertices,
                     std::vector<std::vector<Vec2>>& out) {
    out.clear();
    std::vector<Vec2> v;
    for (const Vec2& p : outline)
        if (v.empty() || Vec2::distance(v.back(), p) > 1e-5f) v.push_back(p);
    // The loop above compares neighbours only; an outline that repeats its first point at the end
    // is closed here.
    while (v.size() > 1 && Vec2::distance(v.front(), v.back()) <= 1e-5f)
        v.pop_back();
    if (v.size() < 3 || std::abs(signedArea(v)) < kEpsilon) return false;
    if (signedArea(v) < 0) std::reverse(v.begin(), v.end());

    if (isConvex(v) && static_cast<int>(v.size()) <= maxVertices) {
        out.push_back(v);
        return true;
    }

    // Ear clipping.
    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::vector<Piece> pieces;
    // Each pass removes exactly one vertex or gives up, so the loop ends.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Vec2 a = v[ia], b = v[ib], c = v[ic];
            const float turn = cross(a, b, c);
            if (turn <= kEpsilon) {
                // A straight vertex can simply go; a reflex one is no ear.
                if (std::abs(turn) <= kEpsilon) {
                    // Drops the vertex without a piece, since its triangle would have no usable
                    // area.
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    clipped = true;
                }
                continue;
            }
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                if (insideTriangle(v[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;  // the outline crosses itself
    }
    // The last three vertices may be in line after the clipping; such a sliver is left out.
    if (ring.size() == 3 && cross(v[ring[0]], v[ring[1]], v[ring[2]]) > kEpsilon)
        pieces.push_back(ring);

    // Merge neighbours while the union stays convex.
    Piece merged;
    // Starts over after each merge, because the larger piece may now join one that was rejected
    // before and the erase has shifted the indices. Each merge removes a piece, so this ends too.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < pieces.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (!tryMerge(pieces[i], pieces[j], v, maxVertices, merged)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                again = true;
            }
        }
    }
    for (const Piece& piece : pieces) {
        std::vector<Vec2>& poly = out.emplace_back();
        for (int i : piece)
            poly.push_back(v[i]);
    }
    return !out.empty();
}

}  // namespace engine
