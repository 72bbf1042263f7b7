#!/usr/bin/env bash
# Fuzzes the settings file reader: builds tests/fuzz with clang, libFuzzer and the address and
# undefined-behaviour sanitizers into build-settings-fuzz/, then runs it over the fixtures in
# tests/fixtures/settings/ for 60 seconds, or as long as the libFuzzer options given say
# (-runs=10000000, -max_total_time=3600). New interesting inputs collect in
# build-settings-fuzz/corpus/; a crash, a hang of 2 seconds, a broken rule or an error message
# that load settings never gives is written to build-settings-fuzz/findings/ and ends the run with
# a non-zero status. Copy a finding into tests/fixtures/settings/, with its expected outcome in
# tests/core/test_settings_reader_fixtures.cpp, once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-settings-fuzz
limits=("$@")
if ((${#limits[@]} == 0)); then
    limits=(-max_total_time=60)
fi

# Debian's default clang and its libFuzzer: clang 14 on Debian 12, clang 19 on Debian 13.
tools/install-packages.sh clang libclang-rt-dev

CXX=clang++ cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$build/corpus" "$build/findings"
exec "$build/settings_reader_fuzz" \
    -timeout=2 \
    -max_len=4096 \
    -dict=tests/fuzz/settings.dict \
    -artifact_prefix="$build/findings/" \
    -print_final_stats=1 \
    "${limits[@]}" \
    "$build/corpus" tests/fixtures/settings
