#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it on the bundled sample travel:
# "data.ini" goes beside the executable and the editor starts in examples/, where
# "default.trv" opens by itself. Arguments go to the editor.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh"
if [[ -f "$root/examples/data.ini" ]]; then cp "$root/examples/data.ini" "$root/build/app/data.ini"; fi
cd "$root/examples" 2>/dev/null || true
exec "$root/build/app/itinerix" "$@"
