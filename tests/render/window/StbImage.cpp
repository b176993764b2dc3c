// The PNG reader's one definition for the window tests.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
