# Sourced by the two top-level scripts: installs the Debian packages a step needs.

# A freshly booted machine's own package jobs may hold apt's locks for a while; installing waits
# for them, and this retries what does not wait.
update_package_lists() {
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        apt-get update -qq && return 0
        echo "apt-get update failed (attempt $attempt); retrying in 30 seconds"
        sleep 30
    done
    return 1
}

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
        update_package_lists &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                -o DPkg::Lock::Timeout=600 "${missing[@]}"
    else
        # Where sudo is missing, the line runs as it stands from a root shell.
        local sudo=""
        command -v sudo >/dev/null && sudo="sudo "
        echo "Mivra needs these Debian packages. Install them as root with:"
        echo "  ${sudo}apt-get install -y ${missing[*]}"
        return 1
    fi
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev
    qt6-svg-dev qt6-image-formats-plugins qt6-qpa-plugins libgl-dev libx11-dev libxcb1-dev
    desktop-file-utils fonts-dejavu-core)
TEST_PACKAGES=(xvfb xauth xdotool poppler-utils appstream openbox wmctrl x11-utils libglib2.0-bin)
