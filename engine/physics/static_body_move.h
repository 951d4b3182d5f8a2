#pragma once

class b2Body;
struct b2Vec2;

namespace engine {

// Puts a static body at a new pose exactly as b2Body::SetTransform does, but keeps each
// fixture's broad-phase box while it still holds the shape. A box that must be re-made is
// stretched ahead along the move (as Box2D does for bodies it moves itself), so a body that
// scrolls a little every step is re-filed every few steps instead of on every step; a jump of
// more than kPredictedMove is filed without a stretch, as a plain teleport.
//
// Returns true when a box was re-made: the pairs it meets are found by
// b2ContactManager::FindNewContacts, which the caller runs before the next step (SetTransform
// asks the next step to do the same).
bool moveStaticBody(b2Body& body, const b2Vec2& position, float angle);

inline constexpr float kPredictedMove = 2.5f;

}  // namespace engine
