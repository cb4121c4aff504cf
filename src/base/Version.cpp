/*
 * Returns the version string the build must define; building without it fails.
 */
#include "base/Version.h"

#ifndef KORVANEL_VERSION
#error "KORVANEL_VERSION is set by the build"
#endif

namespace kv {

const char* ProgramVersion() { return KORVANEL_VERSION; }

}  // namespace kv
