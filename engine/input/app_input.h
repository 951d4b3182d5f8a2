#pragma once

namespace engine {

class App;
class Input;

// Feeds the application's SDL events to the input system (mouse positions turned into output
// pixels, the screen size kept for touches) and opens the controllers already plugged in.
// Returns the listener handle (App::removeEventListener).
int connectInput(Input& input, App& app);

}  // namespace engine
