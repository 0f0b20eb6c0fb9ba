#!/bin/sh
# Compiler launcher that logs one compile's peak resident memory:
#   compile_peak.sh LOG COMMAND...
# appends "<peak kB> <wall s> <user s> <object file>" to LOG (GNU time).
log=$1
shift
obj=?
prev=
for a in "$@"; do
  [ "$prev" = -o ] && obj=$a
  prev=$a
done
exec /usr/bin/time -a -o "$log" -f "%M %e %U $obj" "$@"
