#pragma once
// The platform's SDKs of a run: the ad stand-ins, the HTTP client and the share sheet, made from
// the settings unless something (a test) installed its own first.

namespace engine {
class World;
}

// Installs what is missing, hooks everything into the world, and starts the ads' state anew.
void SetUpPlatform(engine::World& world, bool window);
