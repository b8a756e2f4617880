#!/usr/bin/env bash
# Installs what the tests need, builds everything once (clang, warnings as errors,
# AddressSanitizer + UBSan, fuzz targets included) and runs the whole suite under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
bash scripts/deps.sh
BUILD=${LEDGERLY_TEST_BUILD:-build/test}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DLEDGERLY_WERROR=ON -DLEDGERLY_SANITIZE=ON -DLEDGERLY_FUZZ=ON -DLEDGERLY_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# intercept_tls_get_addr=0: the sanitizer's tracking of dynamic TLS blocks guesses their size
# from a header that newer glibc versions no longer write; when a block happens to sit at that header's
# offset in a page the leak check at exit reads garbage and crashes (depends on heap layout).
# The dynamic TLS here belongs to Firebird's engine, whose leaks are suppressed anyway.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export FIREBIRD_LOCK=${FIREBIRD_LOCK:-/tmp/ledgerly-fb-lock}
mkdir -p "$FIREBIRD_LOCK"

# One X server for the tests that need a real display. -noreset: by default the server resets
# whenever its last client leaves, and a program connecting during that reset is refused (a
# viewer started right after another test's programs ended then fails to start).
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb $DISPLAY -screen 0 1920x1080x24 -nolisten tcp -noreset >/tmp/ledgerly-xvfb.log 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  sleep 1
fi

(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" --timeout 600)

# Every fuzz target runs a while on its corpus.
for f in "$BUILD"/bin/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$ROOT/fuzz/corpus/${name#fuzz_}"
  mkdir -p "/tmp/ledgerly-corpus/$name"
  args=("/tmp/ledgerly-corpus/$name")
  [ -d "$corpus" ] && args+=("$corpus")
  echo "fuzzing $name"
  "$f" -max_total_time="${LEDGERLY_FUZZ_SECONDS:-30}" -rss_limit_mb=2048 -timeout=10 "${args[@]}" >"/tmp/ledgerly-$name.log" 2>&1 || {
    tail -50 "/tmp/ledgerly-$name.log"; exit 1; }
done
echo "all tests passed"
