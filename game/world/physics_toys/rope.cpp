/*
 * Builds a hanging rope when the component starts and fastens a weight to its end. Rope::start()
 * copies the link template, joining each copy's hinge to the body before it, beginning with the
 * hook. The last body then goes to Weight::ConnectRopeEnd(), which adds the final hinge.
 */
#include "game/world/physics_toys/rope.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace zoomaloo {

void Weight::ConnectRopeEnd(engine::Rigidbody2D& endRB) {
    if (!getComponent<engine::Rigidbody2D>()) {
        spdlog::error("rope weight {}: no body to hang by, the rope ends without it",
                      gameObject().path());
        return;
    }
    auto& joint = gameObject().addComponent<engine::HingeJoint2D>();
    joint.setAutoConfigureConnectedAnchor(false);
    joint.setConnectedBody(&endRB);
    joint.setAnchor({0, 0});
    // The hinge sits at the weight's own origin and, with the default distance, 0.6 below the last
    // link's origin in that link's space.
    joint.setConnectedAnchor({0, -DistanceFromChainEnd});
}

void Weight::inspect(engine::Inspector& in) {
    in.field("DistanceFromChainEnd", DistanceFromChainEnd);
}

void Rope::start() {
    if (Links <= 0) return;
    if (!LinkPrefab) {
        spdlog::error("rope {}: no link template, no rope", gameObject().path());
        return;
    }
    const engine::Vec3 step = LinkPrefab->transform().localPosition();
    engine::Rigidbody2D* previous = Hook;
    for (int i = 0; i < Links; ++i) {
        engine::GameObject& link = world().instantiate(*LinkPrefab, &gameObject());
        // With a template offset of {0, -0.5, 0}, the first three links sit at -0.5, -1 and -1.5.
        link.transform().setLocalPosition(step * static_cast<float>(i + 1));
        if (auto* hinge = link.getComponent<engine::HingeJoint2D>())
            hinge->setConnectedBody(previous);
        previous = link.getComponent<engine::Rigidbody2D>();
    }
    // A last link without a body leaves previous null, and the weight is then not attached.
    if (weight && previous && previous != Hook) weight->ConnectRopeEnd(*previous);
}

void Rope::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    Hook = map.remap(Hook);
    weight = map.remap(weight);
}

void Rope::inspect(engine::Inspector& in) {
    in.field("Links", Links);
    in.field("Hook", Hook);
    in.field("LinkPrefab", LinkPrefab);
    in.field("weight", weight);
}

}  // namespace zoomaloo
