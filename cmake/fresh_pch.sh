#!/bin/sh
# Compiler launcher (CMakeLists.txt): a precompiled header is compiled with
# its previous output removed first. The compiler cache takes a `.gch` beside
# the header a compile includes for one that compile uses, and hashes it into
# the compile's key: a header precompiled again after an edit would then be
# keyed by the edited header's output, and reverting the edit would miss the
# cache for the header and for every unit built on it. With the old output
# gone, the key is the header's own text, the same as before the edit.
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
case $out in
  *.gch) rm -f "$out" ;;
esac
exec "$@"
