#!/usr/bin/env bash
# The tools' command lines as the READMEs show them, typed in the folder the
# programs lie in, with the folder given and left out; the files they write
# are checked byte for byte.
#
#     readme_forms.sh SOURCE_FOLDER PRESETS_PROGRAM ATTRHOST_PROGRAM [wine]
#
# With "wine" the programs are the Windows ones, run under the caller's
# WINEPREFIX, and the READMEs' lines that run them through ./run are run as
# written too.
set -u
if [[ $# -lt 3 || $# -gt 4 ]]; then
    echo "usage: readme_forms.sh SOURCE_FOLDER PRESETS_PROGRAM ATTRHOST_PROGRAM [wine]" >&2
    exit 2
fi
source_folder=$1
wine=${4:-}
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if [[ -n $wine ]]; then
    [[ -n "${WINEPREFIX:-}" ]] || { echo "readme_forms.sh: WINEPREFIX is not set" >&2; exit 2; }
    cp "$2" "$folder/vortale-presets.exe" && cp "$3" "$folder/attrhost.exe" || exit 1
    export WINEDEBUG=-all
    presets() { timeout 60 /usr/lib/wine/wine64 vortale-presets.exe "$@"; }
    attrhost() { timeout 60 /usr/lib/wine/wine64 attrhost.exe "$@"; }
else
    cp "$2" "$folder/vortale-presets" && cp "$3" "$folder/attrhost" || exit 1
    presets() { timeout 60 ./vortale-presets "$@"; }
    attrhost() { timeout 60 ./attrhost "$@"; }
fi
cd "$folder" || exit 1

# A command's status, compared with the one expected.
expect() {
    local want=$1
    shift
    "$@" >out.txt 2>err.txt
    local got=$?
    [[ $got -eq $want ]] || fail "$* gave exit $got, not $want: $(cat err.txt)"
}
bytes_of() { od -An -c "$1" | tr -s ' \n' ' '; }
holds() { cmp -s "$1" <(printf '%s' "$2"); }
# Every line ends in exactly one CR LF.
crlf_only() {
    [[ $(grep -c $'[^\r]$\|^$' "$1") -eq 0 && $(grep -c $'\r\r' "$1") -eq 0 ]]
}

store=$'1\r\n2\r\n3\r\n4\r\n0\r\n2\r\n\x8a\x4f\x8c\x60\x90\xfc,1,0,0\r\nplain,3,2,50\r\n'
header='name,colour position,colour caption,line-type position,line-type caption,width'
printf '%s' "$store" >Orlo9.dat
printf '%s\r\n' $'\xef\xbb\xbf'"$header" 'extra,0,,0,,0' >append.csv

for folder_word in "" .; do
    # shellcheck disable=SC2086  # the folder left out is no word at all
    expect 0 presets list $folder_word
    grep -q '^2: plain  colour 3' out.txt || fail "list $folder_word printed: $(cat out.txt)"

    expect 0 presets export $folder_word
    # As the README writes it: redirected into a file.
    presets export $folder_word >presets.csv
    [[ "$(head -c 3 presets.csv | od -An -tx1 | tr -d ' ')" == efbbbf ]] ||
        fail "export $folder_word > presets.csv has no byte-order mark"
    crlf_only presets.csv || fail "export $folder_word > presets.csv: line ends $(bytes_of presets.csv)"
    [[ "$(sed -n 1p presets.csv | tr -d '\r')" == $'\xef\xbb\xbf'"$header" ]] ||
        fail "export $folder_word wrote the header $(sed -n 1p presets.csv)"
    # And into a pipe.
    presets export $folder_word | od -An -c >piped.txt
    grep -q '\\r  *\\r' piped.txt && fail "export $folder_word | gave CR CR: $(cat piped.txt)"

    printf '%s' $'1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold,0,0,0\r\n' >Orlo9.dat
    # shellcheck disable=SC2086
    expect 0 presets import $folder_word presets.csv
    holds Orlo9.dat "$store" || fail "import $folder_word presets.csv wrote $(bytes_of Orlo9.dat)"
    # shellcheck disable=SC2086
    expect 0 presets import $folder_word append.csv --append
    holds Orlo9.dat "${store/$'0\r\n2\r\n'/$'0\r\n3\r\n'}"$'extra,0,0,0\r\n' ||
        fail "import $folder_word append.csv --append wrote $(bytes_of Orlo9.dat)"
    printf '%s' "$store" >Orlo9.dat
done
expect 0 presets --help
grep -q '^usage: vortale-presets list \[folder\]' out.txt || fail "--help printed: $(cat out.txt)"
ls ./*.tmp >/dev/null 2>&1 && fail "a temporary file was left: $(ls ./*.tmp)"

expect 0 attrhost set 3 1 13
holds ATTR.dat $'3\r\n1\r\n13\r\n0\r\n0\r\n' || fail "attrhost set 3 1 13 wrote $(bytes_of ATTR.dat)"
expect 0 attrhost set . 5 2 25 7 8
expect 0 attrhost show
[[ "$(tr -d '\r' <out.txt)" == "colour=5 linetype=2 width=25 value4=7 value5=8" ]] ||
    fail "attrhost show printed $(cat out.txt)"
expect 0 attrhost show .
expect 0 attrhost --help
# watch prints what holds at its start, then the change.
: >watch.txt  # there before the loop reads it, whenever the watcher starts
attrhost watch --count 1 >watch.txt 2>&1 &
watcher=$!
for ((tries = 0; tries < 300 && $(wc -l <watch.txt) < 1; tries++)); do sleep 0.1; done
[[ $(wc -l <watch.txt) -ge 1 ]] || fail "attrhost watch --count 1 printed nothing in 30 s"
expect 0 attrhost set 6 3 50
wait "$watcher" || fail "attrhost watch --count 1 ended with $?"
[[ "$(tr -d '\r' <watch.txt)" == $'colour=5 linetype=2 width=25 value4=7 value5=8\ncolour=6 linetype=3 width=50 value4=7 value5=8' ]] ||
    fail "attrhost watch --count 1 printed $(cat watch.txt)"
expect 2 attrhost set 3 1 13 5
expect 2 attrhost frob

if [[ -n $wine ]]; then
    # The READMEs' ./run lines for the tools, typed where ./run lies, in a
    # shell that knows only the usual PATH. ./run's data folder names the
    # caller's prefix, and its run folder is a fresh one holding the tools
    # and a store, so that nothing of the user's is touched.
    lines=$(grep -hE '^    \./run (attrhost|presets) ' "$source_folder"/README*.md)
    [[ -n $lines ]] || fail "the READMEs hold no line that runs a tool through ./run"
    mkdir -p run/data/vortale run/folder run/typed && ln -s "$WINEPREFIX" run/data/vortale/wineprefix &&
        ln -s "$source_folder/run" run/typed/run &&
        cp vortale-presets.exe attrhost.exe run/folder/ || exit 1
    printf '%s' "$store" >run/folder/Orlo9.dat
    while IFS= read -r line; do
        # The import has something to replace.
        [[ $line == *import* ]] && printf '%s' $'1\r\n2\r\n3\r\n4\r\n0\r\n1\r\nold,0,0,0\r\n' >run/folder/Orlo9.dat
        (cd run/typed && PATH=/usr/bin:/bin XDG_DATA_HOME="$folder/run/data" VORTALE_RUN_FOLDER="$folder/run/folder" \
            timeout 60 bash -c "$line" >../out.txt 2>../err.txt) ||
            fail "the README line \"$line\" failed: $(cat run/err.txt)"
        case $line in
            *"attrhost set 3 1 13")
                holds run/folder/ATTR.dat $'3\r\n1\r\n13\r\n0\r\n0\r\n' ||
                    fail "\"$line\" wrote $(bytes_of run/folder/ATTR.dat)" ;;
            *"attrhost show")
                [[ "$(tr -d '\r' <run/out.txt)" == "colour=3 linetype=1 width=13 value4=0 value5=0" ]] ||
                    fail "\"$line\" printed $(cat run/out.txt)" ;;
            *"presets list")
                grep -q '^2: plain  colour 3' run/out.txt || fail "\"$line\" printed $(cat run/out.txt)" ;;
            *"presets export > presets.csv")
                cmp -s run/typed/presets.csv presets.csv || fail "\"$line\" wrote $(bytes_of run/typed/presets.csv)" ;;
            *"presets import presets.csv")
                holds run/folder/Orlo9.dat "$store" || fail "\"$line\" wrote $(bytes_of run/folder/Orlo9.dat)"
                grep -q 'now holds 2 presets' run/out.txt || fail "\"$line\" printed $(cat run/out.txt)" ;;
            *) fail "the README line \"$line\" has no check here" ;;
        esac
    done <<<"$lines"

    # A tool called from a shell with another TMPDIR joins the Wine server of
    # the program already running in ./run's prefix (here a watch, as the
    # palette would be), instead of making a server of its own there.
    mkdir -p run/other-tmp
    : >run/watch.txt  # there before the loop reads it, whenever the watcher starts
    attrhost watch "$folder/run/folder" --count 1 >run/watch.txt 2>&1 &
    watcher=$!
    for ((tries = 0; tries < 300 && $(wc -l <run/watch.txt) < 1; tries++)); do sleep 0.1; done
    (cd run/typed && PATH=/usr/bin:/bin TMPDIR="$folder/run/other-tmp" XDG_DATA_HOME="$folder/run/data" \
        VORTALE_RUN_FOLDER="$folder/run/folder" timeout 60 ./run attrhost set 6 3 50 >/dev/null 2>&1) ||
        fail "./run attrhost set 6 3 50 under another TMPDIR failed"
    wait "$watcher" || fail "the watch beside ./run attrhost ended with $?"
    [[ "$(tail -n 1 run/watch.txt | tr -d '\r')" == "colour=6 linetype=3 width=50 value4=0 value5=0" ]] ||
        fail "the watch beside ./run attrhost printed $(cat run/watch.txt)"
    [[ -z "$(ls -A run/other-tmp)" ]] || fail "./run attrhost made a Wine server of its own: $(ls -A run/other-tmp)"
fi

[[ $failures -eq 0 ]] && echo "Every README form of the tools ran as written."
[[ $failures -eq 0 ]]
