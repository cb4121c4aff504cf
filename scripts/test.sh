#!/usr/bin/env bash
# Builds everything and runs every test.
#   --sanitize  builds the core, the command-line program and the tests with
#               AddressSanitizer and UndefinedBehaviorSanitizer in their own
#               folder (build-sanitize/) and runs every test there; any
#               sanitizer report fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  bash scripts/deps.sh
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANEL_SANITIZE=ON \
        -DKORVANEL_GUI=OFF "${launcher[@]}" >/dev/null
  ninja -C build-sanitize -j 2
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-sanitize --output-on-failure -j 2
  exit 0
fi
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j 2
