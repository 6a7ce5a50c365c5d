/*
 * Adds four camera components to the shared type registry, each under its class name, so it must
 * run before those names are looked up.
 */
#include "camera/camera_types.h"

#include "camera/camera_follow.h"
#include "camera/camera_old.h"
#include "camera/menu_orbit.h"
#include "camera/tall_screen_lead.h"

namespace ta {

void registerCameraTypes() {
    TypeRegistry::instance().add<CameraFollow>("CameraFollow");
    TypeRegistry::instance().add<CameraOld>("CameraOld");
    TypeRegistry::instance().add<MenuOrbit>("MenuOrbit");
    TypeRegistry::instance().add<TallScreenLead>("TallScreenLead");
}

}  // namespace ta
