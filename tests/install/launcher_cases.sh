#!/bin/sh
# The desktop launcher when the state folder cannot be written (the next folder is taken, and
# standard error says which and why), with HOME unset, through a symbolic link and with CDPATH
# exported; each case starts the staged game and checks where its files land. Last, a launcher
# that finds the C library too old: in a terminal, in a dialog and in the state folder's log.
. "$SOURCE_DIR/tests/install/stage.sh"
quit=term
cd "$WORK"

# Folders that cannot be written: the launcher takes the next one and says which and why. Each row:
# name | what is set up | expected folder | texts on stderr (";"-separated). $c is the case's folder.
while IFS='|' read -r name setup expected texts; do
    [ -n "$name" ] || continue
    case_folders "$name"
    eval "$setup"
    eval "expected=\"$expected\" texts=\"$texts\""
    run_case "$name" "$launcher" "$expected"
    old_ifs=$IFS IFS=';'
    # shellcheck disable=SC2086
    says "$name" $texts
    IFS=$old_ifs
done <<ROWS
xdg_parent_read_only|mkdir -m 555 \$c/ro; own \$c/ro; xdg=\$c/ro/state|\$c/home/.local/state/vantrosk|\$c/ro/state/vantrosk cannot be used (Permission denied);go to \$c/home/.local/state/vantrosk
xdg_parent_not_folder|: >\$c/file; xdg=\$c/file/state|\$c/home/.local/state/vantrosk|\$c/file/state/vantrosk cannot be used (Not a directory);go to \$c/home/.local/state/vantrosk
state_folder_read_only|mkdir -p \$c/xdg/vantrosk; own \$c/xdg; chmod 555 \$c/xdg/vantrosk; xdg=\$c/xdg|\$c/home/.local/state/vantrosk|\$c/xdg/vantrosk cannot be used (the folder is read-only)
log_read_only|mkdir -p \$c/home/.local/state/vantrosk; : >\$c/home/.local/state/vantrosk/log.txt; own \$c/home; chmod 444 \$c/home/.local/state/vantrosk/log.txt|\$c/tmp/vantrosk-$uid|log.txt is read-only;go to \$c/tmp/vantrosk-$uid
home_unset|home=-|\$c/tmp/vantrosk-$uid|HOME is not set;go to \$c/tmp/vantrosk-$uid
home_read_only|chmod 555 \$c/home|\$c/tmp/vantrosk-$uid|\$c/home/.local/state/vantrosk cannot be used (Permission denied);go to \$c/tmp/vantrosk-$uid
nothing_writable|chmod 555 \$c/home \$c/tmp|\$c/cwd|\$c/tmp/vantrosk-$uid cannot be used (Permission denied);the game runs in \$c/cwd
ROWS
[ "$(stat -c %a "$WORK/home_unset/tmp/vantrosk-$uid")" = 700 ] || fail "home_unset: the temporary folder is not private"

# HOME unset does not matter while XDG_STATE_HOME is usable.
case_folders home_unset_xdg
home=- xdg="$c/home"
run_case home_unset_xdg "$launcher" "$c/home/vantrosk"
quiet home_unset_xdg

# Through a symbolic link in ~/bin, and by a relative path with CDPATH exported: the launcher finds
# the game from its real location and prints nothing.
case_folders link
mkdir -p "$c/home/bin"
ln -s "$launcher" "$c/home/bin/vantrosk"
run_case link "$c/home/bin/vantrosk" "$c/home/.local/state/vantrosk"
quiet link
case_folders cdpath
cwd="$launcher_parent"
export CDPATH=.
run_case cdpath "$launcher_relative" "$c/home/.local/state/vantrosk"
unset CDPATH
quiet cdpath

# What the loader would refuse, before anything is made: a copy of the launcher beside it that
# asks for a newer C library than this system has. Each row: name | how it is started (terminal:
# in a pseudo-terminal; dialog: with a display, no terminal; log: neither) | where the two lines
# go besides standard error. Only the log case makes the state folder, to keep them there.
refusing="${launcher%/*}/vantrosk-refusing"
sed 's/^floor=.*/floor=99.0/' "$launcher" >"$refusing"
chmod 755 "$refusing"
libc=$(getconf GNU_LIBC_VERSION | sed 's/^glibc //')
line="Vantrosk needs the GNU C library 99.0 or newer; this system has $libc."
for row in "refuse_terminal|terminal" "refuse_dialog|dialog" "refuse_log|log"; do
    name=${row%%|*} how=${row#*|}
    case_folders "$name"
    (
        cd "$c/cwd"
        export HOME="$c/home" XDG_STATE_HOME="$c/xdg"
        [ "$how" = dialog ] || unset DISPLAY
        if [ "$how" = terminal ]; then
            # script runs the command through $SHELL, else the user's login shell, which for
            # nobody is nologin.
            SHELL=/bin/sh exec $player script -qec "'$refusing'" /dev/null >"$c/stderr.txt" 2>&1
        fi
        exec $player "$refusing" >"$c/stdout.txt" 2>"$c/stderr.txt"
    ) &
    pid=$!
    if [ "$how" = dialog ]; then
        # The dialog (xmessage here) stays until the player closes it; Return presses its OK.
        dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Vantrosk$' | head -n1)
        [ -n "$dialog" ] || fail "$name: no dialog"
        kill -0 "$pid" 2>/dev/null || fail "$name: the launcher did not wait for the dialog"
        xdotool windowfocus --sync "$dialog" key Return
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    grep -qF "vantrosk: $line" "$c/stderr.txt" || { cat "$c/stderr.txt" >&2; fail "$name: no '$line'"; }
    grep -qF "vantrosk: Update the system" "$c/stderr.txt" || fail "$name: no advice on standard error"
    [ -e "$c/cwd/log.txt" ] && fail "$name: the launcher wrote into the folder it was started from"
    if [ "$how" = log ]; then
        [ "$(head -n1 "$c/xdg/vantrosk/log.txt")" = "$line" ] || fail "$name: the state folder's log.txt does not say '$line'"
    elif [ -e "$c/xdg" ] || [ -e "$c/home/.local" ]; then
        fail "$name: the launcher made a state folder"
    fi
done
rm -f "$refusing"

echo "launcher cases: OK"
