# Sourced by the scripts that use Windows programs as a person does: a display of
# its own (Xvfb) and a Wine prefix of its own in $work/wine, whose registry the
# programs may change; both end when the script does. Needs $work and fail().
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
end_desktop() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap end_desktop EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
/usr/lib/wine/wine64 wineboot --init </dev/null >/dev/null 2>&1
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1

# Waits until the command succeeds, for at most 20 s.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}
# The window of Kelvaro on the display, once it is shown.
kelvaro_window() { xdotool search --onlyvisible --name '^Kelvaro Version' | head -n 1 | grep .; }
# The name by which Windows programs under Wine see a file of this machine.
windows_name() { printf 'Z:%s' "${1//\//\\}"; }
# Wine's GDI gives Qt's GDI font engine wrong glyph bearings, and the edit then draws
# no text at all; Qt's FreeType engine draws what Windows shows.
export WINEQT_QPA_PLATFORM=windows:fontengine=freetype
