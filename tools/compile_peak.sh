#!/bin/sh
# Compiler launcher that logs one compile's peak resident memory and CPU:
#   compile_peak.sh LOG COMMAND...
# appends "<peak kB> <wall s> <user s> <object file> <sys s>" to LOG (GNU
# time); the system seconds come last so that readers of the first four
# fields keep working. Sum user + sys over a log for a build's compile CPU.
log=$1
shift
obj=?
prev=
for a in "$@"; do
  [ "$prev" = -o ] && obj=$a
  prev=$a
done
exec /usr/bin/time -a -o "$log" -f "%M %e %U $obj %S" "$@"
