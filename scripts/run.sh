#!/usr/bin/env bash
# Installs what is missing, builds the editor alone and starts it. Without arguments it
# opens the user's own copy of the sample travel, made on the first run in the user's data
# folder and kept there, so that saving never changes a file of the repository; arguments
# go to the editor instead. The editor finds data.ini in the build tree's share/itinerix,
# as an installed one finds it in /usr/share/itinerix.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/configure.sh"
cmake --build "$root/build" --parallel "$(nproc)" --target itinerix
editor="$root/build/app/itinerix"
[[ $# -gt 0 ]] && exec "$editor" "$@"

sample="${XDG_DATA_HOME:-$HOME/.local/share}/Itinerix/Itinerix/sample"
if [[ ! -f "$sample/default.trv" ]]; then
  mkdir -p "$sample"
  for file in "$root/build/share/itinerix"/*; do
    [[ $(basename "$file") == data.ini ]] || cp "$file" "$sample/"
  done
  echo "The sample travel is copied to $sample/"
fi
exec "$editor" "$sample/default.trv"
