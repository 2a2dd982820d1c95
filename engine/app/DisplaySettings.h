#pragma once

namespace tc {

// How the window shows the game, as the player set it; the windowed runner applies a change
// (Revision grows) at the next frame. Headless runs ignore it.
struct DisplaySettings {
    bool fullscreen = false;
    // Frames per second at most; 0 draws as fast as the machine can.
    int frameCap = 60;
    // Waits for the screen's refresh where the driver can.
    bool vsync = true;
    int revision = 0;
};

} // namespace tc
