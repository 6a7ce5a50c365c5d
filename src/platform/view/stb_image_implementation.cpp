// The one place the image reader is compiled; its own code is built without our warnings.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
