#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/, makes the sample data set
# and a seed corpus per target from it, then runs the targets one after the
# other for SECONDS each (default 180). Findings (crash-*, leak-*, timeout-*)
# land in build-fuzz/findings/<target>/.
#   fuzz/run.sh [SECONDS] [TARGET...]     targets: lsi tgp cnt lcf config
#                                          cargocode dwc containercode printini
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(lsi tgp cnt lcf config cargocode dwc containercode printini)

bash scripts/deps.sh --fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANEL_FUZZ=ON \
      -DKORVANEL_GUI=OFF -DKORVANEL_TESTS=OFF "${launcher[@]}" >/dev/null
ninja -C build-fuzz -j 2 korvanel-shipgen $(printf 'fuzz_%s ' "${targets[@]}")

data=build-fuzz/sample
if [ ! -d "$data/Project" ]; then
  ASAN_OPTIONS=detect_leaks=0 build-fuzz/src/korvanel-shipgen ships/R549 --out "$data" >/dev/null
fi
bash fuzz/make_corpus.sh "$data" build-fuzz/corpus

export KORVANEL_FUZZ_DATA="$PWD/$data"
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/findings/$t" "build-fuzz/work/$t"
  echo "== fuzz_$t for ${seconds}s"
  # The seed corpus stays as it is; new inputs go to the work folder.
  ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
      "build-fuzz/work/$t" "build-fuzz/corpus/$t" 2>&1 | tail -n 12 || true
done
