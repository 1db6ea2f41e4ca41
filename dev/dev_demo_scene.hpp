// The dev components working together on one screen (`railroller --scene dev/demo`): a scratch card over
// a prize, a joystick whose direction a label reads off the event bus, the FPS label, and a button.
#pragma once

namespace rr {
class GameObject;
}

// Builds the demo in the current engine's scene; returns its canvas.
rr::GameObject* buildDevDemoScene();
