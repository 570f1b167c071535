#!/bin/sh
# Builds a libFuzzer target with clang++ straight from the core sources it
# needs (the normal build uses g++ and knows nothing of it), then runs it.
# Usage: tools/fuzz.sh [seconds] [build-dir] [target]
#   (default 120 s, build-fuzz, insfile)
# Targets:
#   insfile  the project reader and the side-file line parser;
#   export   import, validation and generation of the whole schedule, and
#            the program text (seeded with the reader's corpus as well).
# Crashing inputs are written to <build-dir>/<target>-crash-*; keep each one as a seed
# in tests/fuzz/corpus/<target>/ and, where it shows a fault, as a regression
# case in the core tests (tests/model/insfile_test.cpp for the reader).
set -eu
cd "$(dirname "$0")/.."
secs="${1:-120}"
out="${2:-build-fuzz}"
target="${3:-insfile}"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,float-cast-overflow
  -fno-sanitize-recover=undefined,float-cast-overflow -Wall -Wextra -I."
case "$target" in
insfile)
  sources="model/insfile.cpp model/sidefiles.cpp model/numfmt.cpp model/atomicfile.cpp
    model/workspace.cpp model/kinds.cpp"
  seeds="tests/fuzz/corpus/insfile"
  # Bounded: generation is not run here.
  limits="-max_len=16384 -timeout=10"
  ;;
export)
  sources="model/*.cpp path/*.cpp nc/*.cpp"
  seeds="tests/fuzz/corpus/export tests/fuzz/corpus/insfile"
  # The path-count limit bounds every object: an input that takes seconds
  # is a fault, not a slow case.
  limits="-max_len=16384 -timeout=10 -rss_limit_mb=2048"
  ;;
*)
  echo "unknown target $target" >&2
  exit 2
  ;;
esac
mkdir -p "$out/corpus-$target"
# shellcheck disable=SC2086  # the lists are meant to split
clang++ $flags tests/fuzz/fuzz_$target.cpp $sources -o "$out/fuzz_$target"
# The first corpus folder collects new inputs; the seeds in the repository
# are only read.
# shellcheck disable=SC2086
exec "$out/fuzz_$target" -max_total_time="$secs" $limits \
  -dict=tests/fuzz/insfile.dict \
  -artifact_prefix="$out/$target-" "$out/corpus-$target" $seeds
