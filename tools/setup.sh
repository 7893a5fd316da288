# Shared by ./test and ./run: install what is missing, then configure and build.
# Sourced, not run.
PRADAMO_PACKAGES="cmake g++ ninja-build qt6-base-dev qt6-charts-dev libgtest-dev libgmock-dev libbenchmark-dev"

pradamo_install_missing() {
    local missing=()
    for p in $PRADAMO_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
}

pradamo_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return 1
    cmake --build "$dir" --parallel "$(nproc)" || return 1
}
