#pragma once

namespace velmora::platform {

// Has text use a plain TrueType or OpenType copy of the icon font when the
// system keeps one beside compressed web copies (WOFF, WOFF2) of the same
// font. A web copy is unpacked again by every thread that draws with it, on
// every start; that cost lands before the first frame. Called before the first
// text is laid out. Without such a pair, or where fonts are not found through
// fontconfig, nothing changes.
void preferPlainIconFont();

} // namespace velmora::platform
