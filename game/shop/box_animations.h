#pragma once

// The reward box's two motions: the closed box bobbing while it waits (MisteryBoxAnimation) and
// the opening that ends on its reward panel (BoxOpening).

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace zoomaloo {

// The closed box's idle: grows to full size over 1 s and bobs 15 units up and down, 1 s each
// way, for as long as it is shown.
class MisteryBoxAnimation : public engine::Behaviour<MisteryBoxAnimation> {
  public:
    float bob = 15;
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

  private:
    float restY_ = 0;
    bool placed_ = false;
};

// Tapping the closed box: its idle stops and it squashes to half height over 1 s; then it shows
// the open picture and springs back over 0.1 s, the light burst turns behind it; 2 s later the
// box's panel gives way to the reward panel and the box shrinks away.
class BoxOpening : public engine::Behaviour<BoxOpening> {
  public:
    engine::Image* box = nullptr;
    engine::GameObject* mainPanel = nullptr;    // the panel holding the closed box
    engine::GameObject* rewardPanel = nullptr;  // shown when the box is open (it pays)
    engine::GameObject* rays = nullptr;         // the light behind the opened box
    std::string BoxPng = "ui/mystery_box_open";
    std::string CloseBoxPng = "ui/mystery_box_closed";
    bool opening = false;

    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;
    // The box's button. Ignored while it is already opening.
    void TapToOpen();
};

}  // namespace zoomaloo
