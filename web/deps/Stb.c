// The stb implementations Debian's libstb holds, for the browser build.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
// stb_vorbis is a header holding its implementation unless told otherwise.
#include <stb/stb_vorbis.h>
