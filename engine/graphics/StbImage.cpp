// The one translation unit that holds the image decoder's code.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
