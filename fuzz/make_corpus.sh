#!/usr/bin/env bash
# Seed corpus of every fuzz target from a data set made by korvanel-shipgen:
#   fuzz/make_corpus.sh DATASET OUTDIR
# gives OUTDIR/<target>/ with the data set's file of that kind (every sample
# condition for lcf), a few cut and lengthened copies of it, and for
# Print.INI some settings texts.
set -euo pipefail
data=$1
out=$2
seed() {  # seed TARGET FILE...
  local t=$1
  shift
  mkdir -p "$out/$t"
  for f in "$@"; do
    [ -f "$f" ] || continue
    local base
    base=$(basename "$f" | tr ' ' '_')
    cp "$f" "$out/$t/$base"
    local size
    size=$(stat -c %s "$f")
    head -c $((size / 2)) "$f" >"$out/$t/$base.half"
    { cat "$f"; printf '\0\0\0\0'; } >"$out/$t/$base.longer"
  done
}
seed lsi "$data/Project/R549.LSI"
seed tgp "$data/Project/R549.TGP"
seed cnt "$data/Project/R549.CNT"
seed lcf "$data"/Save/*.LCF
seed config "$data/Project/config.cfg"
seed cargocode "$data/Project/Cargo.code"
seed dwc "$data/Project/dwc.code"
seed containercode "$data/Project/Container.code"
seed printini "$data/Project/Print.INI"
printf '[Print]\nTAIL=12\n' >"$out/printini/tail12"
printf '[Print]\nTAIL=x\n' >"$out/printini/bad"
printf '; none\n' >"$out/printini/empty"
