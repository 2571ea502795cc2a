#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR [--deb]
#
# Installs the build into a temporary prefix (with --deb: builds the Debian
# package, checks its contents and dependencies, and unpacks it) and checks
# that tree alone: the build and source trees are covered by empty file
# systems in a mount namespace of its own, so nothing can come from them. The
# installed program must start headless and change the wallpaper, load its X
# module on a virtual display and open its help file there; the desktop
# entries must validate and the manual pages render. Exits 77 (skipped) when
# no mount namespace can be had.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    build=$(cd "$1" && pwd)
    source=$(cd "$2" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    if [ "${3:-}" = --deb ]; then
        (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
        deb=$(echo "$work"/package/tapestro_*.deb)
        dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
        for file in usr/bin/tapestro usr/bin/wmsg usr/lib/tapestro/tapestro-x11.so usr/lib/tapestro/tapestro-desktop.so \
            usr/share/tapestro/TAPESTRO.HLP \
            usr/share/applications/tapestro.desktop usr/share/man/man1/tapestro.1; do
            grep -qx "./$file" "$work/contents" || { echo "FAILED: the package lacks $file"; exit 1; }
        done
        depends=$(dpkg-deb -f "$deb" Depends)
        for library in libc6 libstdc++6 libfltk1.3 libx11-6 libxrandr2 libglib2.0-0; do
            grep -q "\b$library\b" <<<"$depends" || { echo "FAILED: the package does not depend on $library: $depends"; exit 1; }
        done
        # Installable here as on a fresh system: apt finds every dependency.
        apt-get install -s -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; echo "FAILED: apt cannot install it"; exit 1; }
        dpkg-deb -x "$deb" "$work/root"
        prefix=$work/root/usr
        installed_as=/usr
    else
        cmake --install "$build" --prefix "$work/prefix" >/dev/null
        prefix=$work/prefix
        installed_as=$prefix
    fi
    cp "$0" "$work/install_test.sh"
    # A sanitizer build reads its leak suppressions from the hidden source tree.
    if [[ "${LSAN_OPTIONS:-}" == *"$source/"* ]]; then
        cp "$source/tests/lsan.supp" "$work/lsan.supp"
        export LSAN_OPTIONS=${LSAN_OPTIONS//"$source/tests/lsan.supp"/"$work/lsan.supp"}
    fi
    if [ "$(id -u)" -eq 0 ]; then
        namespace=(unshare --mount --propagation private)
    else
        namespace=(unshare --user --map-root-user --mount --propagation private)
    fi
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "no mount namespace here: cannot hide the build tree"
        exit 77
    fi
    "${namespace[@]}" bash "$work/install_test.sh" --inside "$work" "$build" "$source" "$prefix" "$installed_as"
    exit
fi

work=$2
mount -t tmpfs none "$3"
mount -t tmpfs none "$4"
prefix=$5
installed_as=$6
export PATH=$prefix/bin:/usr/bin:/bin
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The layout.
for file in bin/tapestro bin/wmsg lib/tapestro/tapestro-x11.so lib/tapestro/tapestro-desktop.so lib/tapestro/tapestro-pictures.so \
    share/tapestro/TAPESTRO.HLP \
    share/tapestro/tapestro-autostart.desktop share/applications/tapestro.desktop \
    share/icons/hicolor/32x32/apps/tapestro.png share/man/man1/tapestro.1 share/man/man1/wmsg.1; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
file "$prefix/share/icons/hicolor/32x32/apps/tapestro.png" | grep -q "PNG image data, 32 x 32" ||
    fail "the icon is no 32 x 32 PNG"

# Desktop entries and manual pages.
for entry in "$prefix/share/applications/tapestro.desktop" "$prefix/share/tapestro/tapestro-autostart.desktop"; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
done
grep -qx 'Exec=tapestro --show=minimized' "$prefix/share/tapestro/tapestro-autostart.desktop" ||
    fail "the autostart entry does not start quietly"
for page in tapestro wmsg; do
    text=$(MANWIDTH=80 man -l --warnings "$prefix/share/man/man1/$page.1" 2>"$work/man.err")
    [ -s "$work/man.err" ] && fail "man $page warns: $(cat "$work/man.err")"
    grep -q "NAME" <<<"$text" || fail "man $page renders nothing"
done
grep -q "$installed_as/share/tapestro/tapestro-autostart.desktop" "$prefix/share/man/man1/tapestro.1" ||
    fail "the manual page does not name the installed autostart entry"

# Options.
for program in tapestro wmsg; do
    "$program" --version | grep -q "1\." || fail "$program --version"
    "$program" --help | grep -q "usage: $program" || fail "$program --help"
done

# A home of its own with two bitmaps, the first the wallpaper.
home=$work/home
mkdir -p "$home/pics" "$home/.config/tapestro" "$work/run"
chmod 700 "$work/run"
convert -size 4x4 xc:red "BMP3:$home/pics/A.BMP"
convert -size 4x4 xc:blue "BMP3:$home/pics/B.BMP"
printf '[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n' >"$home/.config/tapestro/WIN.INI"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$work/run
unset DISPLAY XDG_CACHE_HOME XDG_CURRENT_DESKTOP

# Waits up to ten seconds for the program's window to answer.
window_answers() {
    for _ in $(seq 100); do
        wmsg send Tapestro WM_NULL >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Headless: a change asked for through wmsg lands in WIN.INI.
tapestro --headless --show=minimized </dev/null 2>"$work/headless.err" &
pid=$!
if window_answers; then
    wmsg send Tapestro WM_SYSCOMMAND 51 >/dev/null
    grep -q 'wallpaper=C:\\PICS\\B.BMP' "$home/.config/tapestro/WIN.INI" || fail "no change headless"
    wmsg post Tapestro WM_CLOSE
else
    fail "the headless program does not answer: $(cat "$work/headless.err")"
    kill "$pid"
fi
wait "$pid" || fail "the headless program ended with $?"

# On a virtual display: the X module loads and the help file opens.
Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n 1 "$work/display")
tapestro --show=minimized </dev/null 2>"$work/x11.err" &
pid=$!
if window_answers; then
    grep -q "headless" "$work/x11.err" && fail "the X front end did not load: $(cat "$work/x11.err")"
    wmsg send Tapestro WM_SYSCOMMAND 53 >/dev/null
    shown=no
    for _ in $(seq 50); do
        xwininfo -root -tree | grep -q '"Tapestro Help"' && { shown=yes; break; }
        sleep 0.1
    done
    [ $shown = yes ] || fail "the help file did not open on X"
    wmsg post Tapestro WM_CLOSE
else
    fail "the program on X does not answer: $(cat "$work/x11.err")"
    kill "$pid"
fi
wait "$pid" || fail "the program on X ended with $?"
kill "$xvfb"
wait "$xvfb" || true

[ $failures -eq 0 ] && echo "the installed tree works alone"
exit $((failures > 0))
