#!/usr/bin/env bash
# Fuzzes the settings file reader: builds tests/fuzz with clang, libFuzzer and the address and
# undefined-behaviour sanitizers into build-settings-fuzz/, then runs it for the given number of
# seconds (default 60) over the fixtures in tests/fixtures/settings/. New interesting inputs
# collect in build-settings-fuzz/corpus/; a crash, hang or broken rule is written to
# build-settings-fuzz/findings/ and ends the run with a non-zero status. Copy a finding into
# tests/fixtures/settings/, with its expected outcome in tests/test_settings_reader_fixtures.cpp,
# once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-settings-fuzz

tools/install-packages.sh clang-14 libclang-rt-14-dev

CXX=clang++-14 cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$build/corpus" "$build/findings"
exec "$build/settings_reader_fuzz" \
    -max_total_time="$seconds" \
    -timeout=10 \
    -max_len=4096 \
    -dict=tests/fuzz/settings.dict \
    -artifact_prefix="$build/findings/" \
    -print_final_stats=1 \
    "$build/corpus" tests/fixtures/settings
