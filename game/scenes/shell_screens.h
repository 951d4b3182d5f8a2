#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace zoomaloo {

class LevelManager;
class MenuManager;
class MenuPopups;

namespace scene {

// The main menu's shell on the menu canvas: settings, store, word-hunt and quit buttons, the
// player's name, the loading overlay, the start-up popups (name and birth date, rating), the
// alert, the store frame and the gift boxes, wired to `menu`.
void buildMenuShell(engine::World& world, engine::GameObject& menuCanvas, MenuManager& menu);

// The settings and pause screen with its two tabs, the feedback form and the toast; the run
// controller's settings screen and Escape.
void buildSettingsScreens(engine::World& world, LevelManager& level, MenuManager& menu);

// The menu's popups for Escape (closes the one opened last) and one screen at a time; called
// once the store, character, power-up and leaderboard screens exist.
MenuPopups& buildMenuPopups(engine::World& world, LevelManager& level, MenuManager& menu);

// The run's word-hunt pop-up on the run canvas.
void buildWordHuntPopup(engine::GameObject& runCanvas);

// Shared by the shell builders: a screen-wide dimmed root holding a panel with a title; the
// panel is the root's first child (the pop-in animates it). Returns the panel.
engine::GameObject& makeDialog(engine::GameObject& canvas, const std::string& name,
                               engine::Vec2 size, const std::string& title);
// A dark label for panels.
engine::Text& makePanelText(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            float fontSize);

}  // namespace scene
}  // namespace zoomaloo
