# Shared by ./test and ./run: packages, an X display and Wine prefixes.
# Source it; it defines functions and changes nothing by itself.

export PATH="/usr/lib/wine:$PATH"
# This folder, for the helpers beside it, wherever the script changes to.
vortale_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# What ./run needs to build the Windows programs and run them under Wine
# (xvfb besides when there is no display): MinGW-w64, CMake, Wine.
# fonts-wine: Wine's own symbol font, which draws the caption buttons.
# fonts-morisawa-bizud-gothic and python3-fonttools: the stand-in for the
# Windows gothic (scripts/make_font.py). x11-utils: xdpyinfo, to see whether
# a display answers.
vortale_run_packages=(cmake make g++-mingw-w64-x86-64-posix wine64 fonts-wine
    fonts-morisawa-bizud-gothic python3-fonttools x11-utils)
# Everything ./test needs besides: the native and clang builds, GoogleTest
# and Google Benchmark, the fuzzers, the format check, a private display.
# imagemagick: the screenshots' conversion and checks. zip: the release.
# fonts-ipafont-gothic: the gothic of a plain prefix, as a user makes one.
# git: the format check's list of files. procps: pgrep, which finds the
# processes the scripts started.
vortale_packages=("${vortale_run_packages[@]}" g++ libgtest-dev googletest libbenchmark-dev
    xvfb fonts-ipafont-gothic imagemagick zip unzip clang-19 lld-19 clang-format-14 clang libclang-rt-14-dev
    git procps)

vortale_install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    # Only what is named: a machine where these came without their
    # recommended packages has what the scripts rely on.
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# A moment of a script's start at which scripts/check-teardown stops it:
# "build" (its build starts), "display" (its Xvfb runs), "prefix" (its
# prefix is made) or "palette" (its palette started). With VORTALE_STOP_AT
# naming this moment, the first script of the run to come to it writes the
# moment into VORTALE_STOP_FILE and waits there for a signal; a trap the
# script set for it runs, and the script goes on from here. Without a
# signal within 600 s it fails.
vortale_moment() {
    [[ "${VORTALE_STOP_AT:-}" == "$1" && -n "${VORTALE_STOP_FILE:-}" ]] || return 0
    (set -C && echo "$1 $$" >"$VORTALE_STOP_FILE") 2>/dev/null || return 0
    local waiter status
    sleep 600 &
    waiter=$!
    wait "$waiter"
    status=$?
    kill "$waiter" 2>/dev/null
    [[ $status -gt 128 ]] && return 0
    echo "stopped at the moment \"$1\", no signal came within 600 s" >&2
    exit 1
}

# Starts Xvfb on a free display and exports DISPLAY; VORTALE_XVFB_PID holds
# its process id, so that only this server gets stopped. It runs in a session
# of its own: a Ctrl+C or a hang-up meant for the terminal's programs must
# not take the display from under a palette that is still closing.
vortale_xvfb_files=
vortale_start_xvfb() {
    vortale_xvfb_files=$(mktemp -d -t vortale-xvfb.XXXXXXXX) || return 1
    # setsid forks when its caller leads a process group (job control on);
    # the process that writes the file is the one that becomes Xvfb.
    setsid bash -c 'echo $$ >"$1/pid"; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display"' \
        _ "$vortale_xvfb_files" </dev/null >/dev/null 2>&1 &
    vortale_xvfb_starter=$!
    local tries=0
    until [[ -s "$vortale_xvfb_files/display" ]]; do
        if ((++tries > 100)) || { [[ -s "$vortale_xvfb_files/pid" ]] && ! vortale_runs "$(<"$vortale_xvfb_files/pid")"; }; then
            echo "Xvfb did not give its display number within 10 s" >&2
            vortale_stop_xvfb
            return 1
        fi
        sleep 0.1
    done
    VORTALE_XVFB_PID=$(<"$vortale_xvfb_files/pid")
    export DISPLAY=":$(tr -d '[:space:]' <"$vortale_xvfb_files/display")"
    rm -rf "$vortale_xvfb_files"
    vortale_xvfb_files=
    vortale_moment display
}

# True while process $1 runs. A child that has ended stays a zombie, which
# kill -0 still finds, until it is waited for.
vortale_runs() {
    kill -0 "$1" 2>/dev/null && [[ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]]
}

# Waits at most $2 seconds for process $1 to end; reaps it if it is a child.
vortale_wait_for_end() {
    local tries=$(($2 * 10))
    while vortale_runs "$1"; do
        ((tries-- > 0)) || return 1
        sleep 0.1
    done
    wait "$1" 2>/dev/null
    return 0
}

# Stops the Xvfb that vortale_start_xvfb started, and no other; also one
# whose start was cut short.
vortale_stop_xvfb() {
    local pid=${VORTALE_XVFB_PID:-} files=$vortale_xvfb_files
    if [[ -z "$pid" && -n "$files" ]]; then
        # Cut short between the start and the number: the pid comes first.
        local tries=20
        while [[ ! -s "$files/pid" ]] && vortale_runs "$vortale_xvfb_starter" && ((tries-- > 0)); do
            sleep 0.1
        done
        [[ -s "$files/pid" ]] && pid=$(<"$files/pid")
    fi
    if [[ -n "$pid" ]]; then
        kill "$pid" 2>/dev/null
        if ! vortale_wait_for_end "$pid" 5; then
            kill -KILL "$pid" 2>/dev/null
            vortale_wait_for_end "$pid" 5 || echo "Xvfb (process $pid) did not end within 10 s" >&2
        fi
    fi
    [[ -n "$files" ]] && rm -rf "$files"
    vortale_xvfb_files=
    VORTALE_XVFB_PID=
}

# A private display and Wine prefix: an Xvfb of its own and a fresh prefix in
# a folder this shell creates. vortale_private_wine_stop tears down exactly
# what was started here. A WINEPREFIX or DISPLAY that came from the caller
# names the caller's things (often a CAD program's installation): they are
# read, replaced in this shell, and never removed or killed. $1 = desktop
# size. Exports VORTALE_PRIVATE_PREFIX and VORTALE_PRIVATE_DISPLAY beside
# WINEPREFIX and DISPLAY, for vortale_private_wine_share in the scripts it
# starts.
vortale_private_folder=
vortale_private_wine_start() {
    local desktop=${1:-1024x768} folder
    folder=$(mktemp -d -t vortale-wine.XXXXXXXX) || return 1
    vortale_private_folder=$folder
    vortale_start_xvfb || return 1
    export WINEPREFIX=$folder/prefix WINEDEBUG=-all
    vortale_make_prefix "$desktop" || { echo "making the Wine prefix $WINEPREFIX failed" >&2; return 1; }
    export VORTALE_PRIVATE_PREFIX=$WINEPREFIX VORTALE_PRIVATE_DISPLAY=$DISPLAY
    vortale_moment prefix
}

# The same, but a script started by one that made its own uses that one,
# and owns nothing of it.
vortale_private_wine_share() {
    if [[ -n "${VORTALE_PRIVATE_PREFIX:-}" && "${WINEPREFIX:-}" == "$VORTALE_PRIVATE_PREFIX" &&
        "${DISPLAY:-}" == "${VORTALE_PRIVATE_DISPLAY:-}" && -f "$WINEPREFIX/vortale-settings" ]]; then
        return 0
    fi
    vortale_private_wine_start "$@"
}

# Safe on every way out, also before or halfway through the start. Bash
# runs the EXIT trap at once on SIGTERM or SIGHUP, while the command it ran
# may go on: so first the programs this shell started (which may still use
# the prefix, and would make it again if it were gone).
vortale_private_wine_stop() {
    local folder=$vortale_private_folder child
    for child in $(pgrep -P $$); do
        [[ "$child" != "${VORTALE_XVFB_PID:-}" ]] && kill "$child" 2>/dev/null
    done
    if [[ -n "$folder" ]]; then
        # Only this prefix's server: other programs' prefixes have their own.
        if [[ -d "$folder/prefix" ]]; then
            WINEPREFIX=$folder/prefix timeout 20 wineserver -k >/dev/null 2>&1
            WINEPREFIX=$folder/prefix vortale_wait_for_wineserver 20
        fi
        rm -rf "$folder"
        vortale_private_folder=
    fi
    vortale_stop_xvfb
}

# True when a Wine server serves the prefix at $WINEPREFIX; prints its
# process id. Such a server works in a folder named after the prefix's
# device and inode. Only looks: the server may be anybody's.
vortale_wineserver_runs() {
    local folder pid
    folder=$(printf 'server-%x-%x' $(stat -L -c '%d %i' "$WINEPREFIX" 2>/dev/null)) || return 1
    for pid in $(pgrep -x wineserver64; pgrep -x wineserver); do
        if [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" == */"$folder" ]]; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# Waits at most $1 seconds for the server of the prefix at $WINEPREFIX to end.
vortale_wait_for_wineserver() {
    timeout "$1" wineserver -w && return 0
    echo "the Wine server of $WINEPREFIX did not end within $1 s" >&2
    return 1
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
        /usr/bin/python3 "$vortale_scripts/make_font.py" "$vortale_gothic_source" \
            "$WINEPREFIX/drive_c/windows/Fonts/VortaleGothic.ttf"
}

# Writes the prefix's settings as a .reg file (UTF-16 LE, BOM, CR LF, which is
# what regedit expects for the Japanese font names). $2 = desktop size for a
# virtual desktop, empty for none; $3 = the font replacements, one a line
# (the project's own by default).
vortale_write_reg() {
    local file=$1 desktop=$2 fonts=${3:-$(printf '%s\n' "${vortale_font_lines[@]}")}
    {
        printf '\xff\xfe'
        {
            echo 'Windows Registry Editor Version 5.00'
            echo
            echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
            printf '%s\n' "$fonts"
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

# Runs wineboot in the new prefix at $WINEPREFIX, within $1 seconds a try.
# On a loaded machine it once ended at once with a failure: a quick failure
# is tried once more, after its server has ended; its output is kept in the
# prefix and shown when the second try fails too.
vortale_wineboot() {
    local bound=$1 log=$WINEPREFIX/vortale-wineboot.log status try
    mkdir -p "$WINEPREFIX" || return 1
    for try in 1 2; do
        # Mono and Gecko are not needed and their installers would wait on a dialog.
        WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" timeout "$bound" wine64 wineboot -i >"$log" 2>&1
        status=$?
        [[ $status == 0 ]] && return 0
        if [[ $status == 124 ]]; then
            echo "wineboot did not make the prefix $WINEPREFIX within $bound s" >&2
            return 1
        fi
        echo "wineboot failed (status $status) making the prefix $WINEPREFIX; its last output:" >&2
        tail -n 5 "$log" | sed 's/^/    /' >&2
        [[ $try == 2 ]] && return 1
        vortale_wait_for_wineserver 60 || return 1
        echo "trying once more" >&2
    done
}

# Makes a Wine prefix at $WINEPREFIX and imports the settings. $1 = desktop
# size or empty. Needs DISPLAY.
vortale_make_prefix() {
    local desktop=$1
    vortale_wineboot 300 || return 1
    vortale_wait_for_wineserver 120 || return 1
    vortale_apply_settings "$desktop"
}

# Writes the fonts and the registry settings into an existing prefix. $1 =
# desktop size or empty.
vortale_apply_settings() {
    local desktop=$1 log=$WINEPREFIX/vortale-regedit.log
    vortale_install_font || { echo "the fonts could not be put into $WINEPREFIX" >&2; return 1; }
    vortale_write_reg "$WINEPREFIX/drive_c/vortale-settings.reg" "$desktop"
    WINEDEBUG=-all timeout 120 wine64 regedit /S 'C:\vortale-settings.reg' >"$log" 2>&1
    local status=$?
    if [[ $status != 0 ]]; then
        echo "regedit did not import the settings into $WINEPREFIX (status $status, 124 after 120 s); its last output:" >&2
        tail -n 5 "$log" | sed 's/^/    /' >&2
        return 1
    fi
    vortale_wait_for_wineserver 120 || return 1
    echo "$vortale_prefix_settings" >"$WINEPREFIX/vortale-settings"
}

# A prefix as a user makes one by hand, for the tests that must hold in any
# prefix: wineboot, a virtual desktop of $1, the Japanese gothics replaced by
# IPAGothic, and nothing else (neither the project's font nor Marlett).
vortale_make_plain_prefix() {
    local desktop=$1
    vortale_wineboot 120 || return 1
    vortale_wait_for_wineserver 60 || return 1
    local name fonts=''
    for name in 'ＭＳ ゴシック' 'MS Gothic' 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic'; do
        fonts+="\"$name\"=\"IPAGothic\""$'\n'
    done
    vortale_write_reg "$WINEPREFIX/drive_c/plain-settings.reg" "$desktop" "${fonts%$'\n'}"
    WINEDEBUG=-all timeout 60 wine64 regedit /S 'C:\plain-settings.reg' >/dev/null 2>&1 || return 1
    vortale_wait_for_wineserver 60
}

# The Windows name of folder $1 in the prefix at $WINEPREFIX, through
# wine64: winepath is a command of the wine package, which is not needed.
vortale_windows_name() {
    WINEDEBUG=-all /usr/lib/wine/wine64 winepath.exe -w "$1"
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
    WINEDEBUG=-all timeout 120 wine64 regedit /S 'C:\vortale-dpi.reg' >/dev/null 2>&1 || return 1
    vortale_wait_for_wineserver 120
}
