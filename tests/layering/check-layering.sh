#!/usr/bin/env bash
# Checks the layers: each folder of the program includes only from itself and the folders it may
# use, so nothing in platform/ reaches up into editor/, settings/, help/ or app/, and each library
# of platform/ uses only the libraries below it. Usage: check-layering.sh <source folder>
set -euo pipefail
cd "$1"

# folder: the folders its files may include from (what it links, and what those link in turn)
declare -A may_use=(
    [platform/rtf]=""
    [platform/system]=""
    [platform/registry]="platform/system"
    [platform/printing]="platform/system"
    [platform/richedit]="platform/rtf platform/system"
    [platform/dialogs]="platform/richedit platform/printing platform/system platform/rtf"
    [platform/widgets]="platform/dialogs platform/system platform/richedit platform/printing
        platform/rtf"
    [help]="platform/widgets platform/dialogs platform/richedit platform/printing
        platform/registry platform/system platform/rtf"
    [settings]="editor help platform/widgets platform/dialogs platform/richedit
        platform/printing platform/registry platform/system platform/rtf"
    [editor]="settings help platform/widgets platform/dialogs platform/richedit
        platform/printing platform/registry platform/system platform/rtf"
    [app]="editor settings help platform/widgets platform/dialogs platform/richedit
        platform/printing platform/registry platform/system platform/rtf"
)

status=0
checked=0
report() {
    echo "$1"
    status=1
}

for file in platform/*; do
    if [[ -f $file && $file != platform/CMakeLists.txt ]]; then
        report "$file: lies in platform/ itself, in no library: move it into one of its folders"
    fi
done
for dir in platform/*/; do
    [[ -v may_use[${dir%/}] ]] || report "$dir: a folder the layers here do not know"
done

for folder in "${!may_use[@]}"; do
    for file in "$folder"/*.cpp "$folder"/*.h; do
        [[ -f $file ]] || continue
        checked=$((checked + 1))
        while IFS= read -r included; do
            case " $folder ${may_use[$folder]//$'\n'/ } " in
            *" ${included%/*} "*) ;;
            *) report "$file: includes $included, which $folder/ may not use" ;;
            esac
        done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]((app|editor|settings|help|platform)/[^">]*)[">].*@\1@p' "$file")
    done
done

if ((status == 0)); then
    echo "layering: the $checked files of ${#may_use[@]} folders include only from below"
fi
exit $status
