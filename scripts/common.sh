# Shared by ./test and ./run: packages, an X display and Wine prefixes.
# Source it; it defines functions and changes nothing by itself.

export PATH="/usr/lib/wine:$PATH"

# Everything the build and the tests need on a fresh Debian machine.
# fonts-wine: Wine's own symbol font, which draws the caption buttons.
# fonts-morisawa-bizud-gothic and python3-fonttools: the stand-in for the
# Windows gothic (scripts/make_font.py). x11-utils: xdpyinfo, to see whether
# a display answers. imagemagick: the screenshots' conversion and checks.
# zip: the Windows release.
vortale_packages=(g++ cmake make libgtest-dev googletest libbenchmark-dev
    g++-mingw-w64-x86-64-posix wine64 xvfb fonts-wine fonts-morisawa-bizud-gothic
    python3-fonttools x11-utils imagemagick zip unzip clang-19 lld-19 clang-format-14
    clang libclang-rt-14-dev)

vortale_install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# Starts Xvfb on a free display and exports DISPLAY; VORTALE_XVFB_PID holds
# its process id so that only this server gets stopped.
vortale_start_xvfb() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    VORTALE_XVFB_PID=$!
    local tries=0
    while [[ ! -s "$number_file" ]]; do
        if ! kill -0 "$VORTALE_XVFB_PID" 2>/dev/null || (( ++tries > 100 )); then
            echo "Xvfb did not start" >&2
            rm -f "$number_file"
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"
}

vortale_stop_xvfb() {
    if [[ -n "${VORTALE_XVFB_PID:-}" ]]; then
        kill "$VORTALE_XVFB_PID" 2>/dev/null
        wait "$VORTALE_XVFB_PID" 2>/dev/null
        VORTALE_XVFB_PID=
    fi
}

# The fonts that stand in for the Windows ones. Under Wine BIZ UDGothic is
# the one Debian gothic with the Windows gothic's widths at the tool's
# 13-pixel height; scripts/make_font.py gives it back its hyphen, under the
# name "Vortale Gothic". The proportional names go to BIZ UDPGothic.
vortale_gothic_source=/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf
vortale_font_lines=(
    '"ＭＳ ゴシック"="Vortale Gothic"'
    '"MS Gothic"="Vortale Gothic"'
    '"ＭＳ Ｐゴシック"="BIZ UDPGothic"'
    '"MS PGothic"="BIZ UDPGothic"'
    '"MS UI Gothic"="BIZ UDPGothic"'
)
# Changes whenever the prefix's settings or fonts change, so that ./run
# brings an older prefix up to date.
vortale_prefix_settings=2

# Writes the derived gothic into the prefix's font folder, with Wine's own
# fonts: this Wine loads TrueType fonts from there and from fontconfig only,
# so without them the caption buttons (Marlett) draw as "0 1 r" and the
# captions lack Tahoma.
vortale_install_font() {
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" &&
        cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" &&
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make_font.py" "$vortale_gothic_source" \
            "$WINEPREFIX/drive_c/windows/Fonts/VortaleGothic.ttf"
}

# Writes the prefix's settings as a .reg file (UTF-16 LE, BOM, CR LF, which is
# what regedit expects for the Japanese font names). $2 = desktop size for a
# virtual desktop, empty for none.
vortale_write_reg() {
    local file=$1 desktop=$2
    {
        printf '\xff\xfe'
        {
            echo 'Windows Registry Editor Version 5.00'
            echo
            echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
            printf '%s\n' "${vortale_font_lines[@]}"
            echo
            echo '[HKEY_CURRENT_USER\Software\Wine\WineDbg]'
            echo '"ShowCrashDialog"=dword:00000000'
            if [[ -n "$desktop" ]]; then
                echo
                echo '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
                echo '"Desktop"="Default"'
                echo
                echo '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
                echo "\"Default\"=\"$desktop\""
            fi
        } | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE
    } >"$file"
}

# Makes a Wine prefix at $WINEPREFIX and imports the settings. $1 = desktop
# size or empty. Needs DISPLAY.
vortale_make_prefix() {
    local desktop=$1
    mkdir -p "$WINEPREFIX"
    # Mono and Gecko are not needed and their installers would wait on a dialog.
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine64 wineboot -i >/dev/null 2>&1 || return 1
    wineserver -w
    vortale_apply_settings "$desktop"
}

# Writes the fonts and the registry settings into an existing prefix. $1 =
# desktop size or empty.
vortale_apply_settings() {
    local desktop=$1
    vortale_install_font || return 1
    vortale_write_reg "$WINEPREFIX/drive_c/vortale-settings.reg" "$desktop"
    WINEDEBUG=-all wine64 regedit /S 'C:\vortale-settings.reg' >/dev/null 2>&1 || return 1
    wineserver -w
    echo "$vortale_prefix_settings" >"$WINEPREFIX/vortale-settings"
}

# True when DISPLAY names an X display that answers within a few seconds.
vortale_display_answers() {
    timeout 5 xdpyinfo >/dev/null 2>&1
}

# Gives the screen of the prefix at $WINEPREFIX another density ($1 DPI),
# where winecfg keeps it. Wine reads it when its server starts, so this waits
# for the server to end; the next program starts one at the new density.
vortale_set_screen_dpi() {
    local file="$WINEPREFIX/drive_c/vortale-dpi.reg"
    {
        printf '\xff\xfe'
        {
            echo 'Windows Registry Editor Version 5.00'
            echo
            echo '[HKEY_CURRENT_USER\Control Panel\Desktop]'
            printf '"LogPixels"=dword:%08x\n' "$1"
        } | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16LE
    } >"$file"
    WINEDEBUG=-all wine64 regedit /S 'C:\vortale-dpi.reg' >/dev/null 2>&1 || return 1
    wineserver -w
}
