#include "camera/camera_types.h"

#include "camera/camera_follow.h"
#include "camera/camera_old.h"
#include "camera/menu_orbit.h"

namespace ta {

void registerCameraTypes() {
    TypeRegistry::instance().add<CameraFollow>("CameraFollow");
    TypeRegistry::instance().add<CameraOld>("CameraOld");
    TypeRegistry::instance().add<MenuOrbit>("MenuOrbit");
}

}  // namespace ta
