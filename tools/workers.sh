# Sourced by tools/test.sh and tools/sanitize.sh: how many pytest-xdist
# workers the Python tests run on. One per core, as many as the available
# memory holds at the given gigabytes per worker (a worker's peak, measured
# over the whole suite), and at least one.
#   n=$(pytest_workers 2)
pytest_workers() {
  local per_gb=$1 cores mem_gb n
  cores=$(nproc)
  mem_gb=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo 0)
  n=$(( ${mem_gb:-0} / per_gb ))
  [ "$n" -gt "$cores" ] && n=$cores
  [ "$n" -lt 1 ] && n=1
  echo "$n"
}
