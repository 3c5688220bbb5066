#!/usr/bin/env bash
# Draws the site's icons from icon.svg with headless Chromium (run by hand after changing it; the
# PNGs are kept in web/site/icons). The maskable one keeps the picture inside the safe circle a
# phone's launcher may cut it to.
set -euo pipefail
cd "$(dirname "$0")"
out=../site/icons
mkdir -p "$out"
page=$(mktemp -d)
trap 'rm -rf "$page"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses to start as root otherwise
shoot() {  # size, scale of the picture, output name
  cat >"$page/icon.html" <<HTML
<html><body style="margin:0;background:linear-gradient(#5f97e6,#a9c6ec 65%,#efe3d0);height:100vh;display:flex;align-items:center;justify-content:center">
<img src="file://$PWD/icon.svg" style="width:$2vw;height:$2vh;display:block"></body></html>
HTML
  chromium --headless "${sandbox[@]}" --disable-gpu --disable-background-networking --disable-component-update \
    --no-first-run --hide-scrollbars --user-data-dir="$page/profile" --window-size="$1,$1" --screenshot="$out/$3" \
    "file://$page/icon.html" 2>/dev/null
}
shoot 512 100 icon-512.png
shoot 192 100 icon-192.png
shoot 180 100 icon-180.png
shoot 512 78 icon-maskable-512.png
