#!/bin/sh
# Builds the libFuzzer target for the project reader and the side-file line
# parser with clang++ straight from the core sources it needs (the normal
# build uses g++ and knows nothing of it), then runs it.
# Usage: tools/fuzz.sh [seconds] [build-dir]     (default 120 s, build-fuzz)
# Crashing inputs are written to <build-dir>/crash-*; keep each one as a
# regression row in tests/model/insfile_test.cpp and as a seed in
# tests/fuzz/corpus/insfile/.
set -eu
cd "$(dirname "$0")/.."
secs="${1:-120}"
out="${2:-build-fuzz}"
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Wall -Wextra -I. \
  tests/fuzz/fuzz_insfile.cpp model/insfile.cpp model/sidefiles.cpp model/numfmt.cpp \
  model/atomicfile.cpp model/workspace.cpp model/kinds.cpp \
  -o "$out/fuzz_insfile"
# The first corpus folder collects new inputs; the seeds in the repository
# are only read.
exec "$out/fuzz_insfile" -max_total_time="$secs" -max_len=16384 -timeout=10 \
  -dict=tests/fuzz/insfile.dict \
  -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus/insfile
