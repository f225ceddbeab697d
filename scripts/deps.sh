# Sourced by the two top-level scripts: installs the Debian packages a step needs.
# usage: ensure_packages <package>...
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]}"
        apt-get update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        # Where sudo is missing, the line runs as it stands from a root shell.
        local sudo=""
        command -v sudo >/dev/null && sudo="sudo "
        echo "Mivra needs these Debian packages. Install them as root with:"
        echo "  ${sudo}apt-get install -y ${missing[*]}"
        return 1
    fi
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    qt6-image-formats-plugins qt6-qpa-plugins libgl-dev libx11-dev desktop-file-utils
    fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth xdotool poppler-utils appstream)
