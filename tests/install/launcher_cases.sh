#!/bin/sh
# The desktop launcher when the state folder cannot be written (the next folder is taken, and
# standard error says which and why), with HOME unset, through a symbolic link and with CDPATH
# exported; each case starts the staged game and checks where its files land.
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

echo "launcher cases: OK"
