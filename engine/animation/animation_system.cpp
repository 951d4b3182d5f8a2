/*
 * Walks a list of non-owning Animator pointers and advances each by scaled or unscaled time. An
 * Animator remembers its index in rt_.slot, so removal needs no search; endFrame() closes the gaps
 * and renumbers the slots.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"

namespace engine {

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
}

void AnimationSystem::add(Animator& a) {
    a.rt_.slot = static_cast<int>(animators_.size());
    animators_.push_back(&a);
    ++live_;
}

void AnimationSystem::remove(Animator& a) {
    const int slot = a.rt_.slot;
    // Removing twice is harmless: the first call sets the slot to -1, so the second fails this
    // test and live_ stays right.
    if (slot >= 0 && slot < static_cast<int>(animators_.size()) && animators_[slot] == &a) {
        animators_[slot] = nullptr;
        holes_ = true;
        --live_;
    }
    a.rt_.slot = -1;
}

void AnimationSystem::frame(float dt) {
    // Animators that go live during this pass start next frame.
    for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime
                       ? a->time().unscaledDeltaTime()
                       : dt);
    }
}

void AnimationSystem::endFrame() {
    if (!holes_) return;
    std::size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        // Closing [A, null, C] gives [A, C] and moves C from slot 2 to slot 1.
        a->rt_.slot = static_cast<int>(w);
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = false;
}

}  // namespace engine
