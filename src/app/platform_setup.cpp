#include "app/platform_setup.h"

#include "app/debug_view.h"
#include "app/device_controls.h"

#include "camera/camera_types.h"
#include "enemies/enemy_types.h"
#include "level_flow/level_flow_types.h"
#include "localization/localization_types.h"
#include "pickups/pickup_types.h"
#include "projectiles/projectile_types.h"
#include "tank/tank_types.h"

#include "platform/anim/anim_types.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input.h"
#include "platform/nav/nav_types.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/render/debug_draw.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "platform/video/video.h"
#include "platform/video/video_types.h"
#include "platform/view/screen.h"
#include "platform/view/texture.h"

namespace ta {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per subsystem: its register function lists its types.
    registerAudioTypes();
    registerUiTypes();
    registerRenderTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerAnimTypes();
    registerLevelFlowTypes();
    registerTankTypes();
    registerProjectileTypes();
    registerEnemyTypes();
    registerPickupTypes();
    registerCameraTypes();
    registerVideoTypes();
    registerLocalizationTypes();
}

void addPlatformServices(Engine& engine, const PlatformOptions& options) {
    // One line per service, in the order the frame should call them.
    engine.addService(std::make_unique<Screen>(options.screenWidth, options.screenHeight));
    engine.addService(std::make_unique<RenderSettings>());
    engine.addService(std::make_unique<GraphicsSettings>(engine.prefs()));
    addTextureLoaders(engine.assets());
    engine.addService(std::make_unique<Input>());
    engine.addService(std::make_unique<UiSystem>(engine));  // after Input: clicks read this frame's pointer
    engine.addService(std::make_unique<FocusNavigator>(engine));  // after the clicks: a click moves the focus
    engine.addService(std::make_unique<DeviceControls>(engine));  // after the focus: keys press what it holds
    engine.addService(std::make_unique<Physics>());
    engine.addService(std::make_unique<Navigation>(engine));
    engine.addService(AudioMixer::create(engine, options.headless));
    engine.addService(std::make_unique<Animation>(engine));
    engine.addService(std::make_unique<Video>(engine, !options.headless));
    engine.addService(std::make_unique<DebugDraw>());
    engine.addService(std::make_unique<DebugView>(engine));  // before the renderer: it draws what this gathers
    // A headless run keeps every render component's state, and draws nothing.
    if (!options.headless) engine.addService(std::make_unique<Renderer>(engine));
}

}  // namespace ta
