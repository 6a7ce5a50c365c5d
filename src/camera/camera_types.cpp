#include "camera/camera_types.h"

#include "camera/camera_follow.h"
#include "camera/camera_old.h"

namespace ta {

void registerCameraTypes() {
    TypeRegistry::instance().add<CameraFollow>("CameraFollow");
    TypeRegistry::instance().add<CameraOld>("CameraOld");
}

}  // namespace ta
