#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/synth/recipe.h"

namespace engine::synth {

// A parsed recipe, or why the text is not one.
struct RecipeResult {
    Recipe recipe;
    std::string error;  // empty on success

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Parses and validates a JSON recipe (format in assets/sounds/README.md). Every number is range
// checked and unknown keys are refused, so a typo in a recipe is an error, not a silent default.
// Never throws.
[[nodiscard]] RecipeResult parseRecipe(std::string_view json);

// Reads and parses a recipe file; the error names the file.
[[nodiscard]] RecipeResult loadRecipe(const std::filesystem::path& path);

}  // namespace engine::synth
