#!/usr/bin/env bash
# The programs start without the libraries that only some windows need: the loader must not
# map the codecs, the synthesizer, the CD libraries, libcrypto or Hunspell before the first window.
# A library added to a target's links by mistake shows up here, not as a slower start.
set -euo pipefail
status=0
for program in "$@"; do
  needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
  for library in libavformat libavcodec libavutil libswscale libswresample libfluidsynth libcdio libcrypto libhunspell \
    libQt6Multimedia; do
    if grep -q "^$library[.-]" <<<"$needed"; then
      echo "FAIL: $(basename "$program") links $library at start"
      status=1
    fi
  done
done
exit $status
