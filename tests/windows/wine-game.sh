#!/bin/sh
# The Windows game as the end-to-end scripts start it (GAME=<this script>): vantrosk.exe under
# Wine, in the prefix and with the settings of the Windows stage. Its process is Wine's, so the
# scripts' kill, stop and exit-code checks reach the game itself.
exec wine "$VANTROSK_EXE" "$@"
