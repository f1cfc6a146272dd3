#include "platform/icon_font.h"

namespace velmora::platform {

// The system finds fonts without fontconfig; its own copy of the icon font is used.
void preferPlainIconFont() {}

} // namespace velmora::platform
