#!/bin/sh
# One installer case in a Wine prefix of its own, on an X server of its own, so that cases run side
# by side: sh tests/windows/installer_case.sh NAME. Run by tests/windows/installer.sh, which sets
# TEMPLATE (a Wine prefix never run in), ZIPTREE (the zip's unpacked folder), INSTALLER and VERSION.
. "$SOURCE_DIR/tests/e2e/lib.sh"
. "$SOURCE_DIR/tests/windows/installer_lib.sh"
for part in played folders pages running; do
    . "$SOURCE_DIR/tests/windows/installer_$part.sh"
done

FIXED_LOG=""  # a file bound over another one in a read-only folder, undone before that folder
# The case's Wine server goes before its folders do.
trap 'if [ -n "$FIXED_LOG" ]; then umount "$FIXED_LOG" || true; fi
    if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; fi
    cleanup' EXIT
# The X server comes first: Wine's desktop process, started with the first Wine program, keeps
# the display it found.
started=$(date +%s)
start_x 640x480x24
fresh_prefix "$1"
"case_$1"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
echo "installer case $1: OK in $(($(date +%s) - started)) s"
