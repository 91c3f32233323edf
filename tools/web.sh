#!/usr/bin/env bash
# Builds the web version of Casebook and serves it on this machine, printing its address.
#   tools/web.sh [PORT]      (8080 by default; Ctrl-C stops the server)
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/configure-preset.sh web >/dev/null
cmake --build --preset web -j "$(nproc)"
exec node web/serve.mjs build/web "${1:-8080}"
