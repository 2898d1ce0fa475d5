#!/usr/bin/env bash
# Installs what the browser build needs besides the desktop's packages: Debian's emscripten
# and chromium (for the page's tests), npm when the machine has none, then the npm pieces
# of web/package-lock.json (the SQLite amalgamation and puppeteer-core) into web/node_modules.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" "$root/scripts/packages-web.txt"
command -v npm >/dev/null || "$root/scripts/install-deps.sh" <(echo npm)
stamp=$root/web/node_modules/.installed-lock.json
if ! cmp -s "$root/web/package-lock.json" "$stamp"; then
  # No install scripts: nothing is compiled or downloaded beyond the locked packages.
  (cd "$root/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$root/web/package-lock.json" "$stamp"
fi
