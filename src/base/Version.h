// The project's version, set once in the build.
#pragma once

namespace kv {

const char* ProgramVersion();

}  // namespace kv
