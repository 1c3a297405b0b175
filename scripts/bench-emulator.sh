# Sourced by the benchmark scripts that fetch through the driver manager
# against the service emulator: `root`, `build` (KELVRA_BUILD_DIR, default
# build) and `program` (bench_DriverManagerFetchBench of that tree, which must
# be built), and the emulator started in the tree's folder named by the first
# argument (`state`), stopped when the script ends; prints the machine's load.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${KELVRA_BUILD_DIR:-$root/build}" && pwd)
program=$build/bench/bench_DriverManagerFetchBench
if [ ! -x "$program" ]; then
  echo "no $program: cmake --build $build --target bench_DriverManagerFetchBench" >&2
  exit 1
fi
state=$build/${1:?a folder for the emulator}
"$root/tests/emulator/emulatorctl.sh" start "$state"
trap '"$root/tests/emulator/emulatorctl.sh" stop "$state"' EXIT
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
