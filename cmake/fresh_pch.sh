#!/bin/sh
# Compiler launcher of every build (CMakeLists.txt).
#
# A precompiled header is compiled with its previous output removed first.
# The compiler cache takes a `.gch` beside the header a compile includes for
# one that compile uses, and hashes it into the compile's key: a header
# precompiled again after an edit would then be keyed by the edited header's
# output, and reverting the edit would miss the cache for the header and for
# every unit built on it. With the old output gone, the key is the header's
# own text, the same as before the edit.
#
# A compile that warns leaves its warnings beside its object, in
# `<object>.warnings`; a clean compile removes that file. The warnings stay
# on the build's output as well (the compiler cache replays them on a hit),
# and tools/test.sh fails while any such file is in the build folder, so a
# new warning stops the tests, not the install.
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
case $out in
  *.gch) rm -f "$out" ;;
esac
[ -n "$out" ] || exec "$@"
log="$out.warnings"
err=$(mktemp) || exec "$@"
"$@" 2>"$err"
status=$?
cat "$err" >&2
if grep -q 'warning:' "$err"; then
  mv -f "$err" "$log"
else
  rm -f "$err" "$log"
fi
exit $status
