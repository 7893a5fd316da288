# Shared by ./test and ./run: install what is missing, then configure and build.
# Sourced, not run.
PRADAMO_PACKAGES="cmake g++ ninja-build qt6-base-dev qt6-charts-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format libutf8proc-dev"

# Only the tests need these (./test passes them): the lock's tests on a real
# exFAT drive through FUSE, which refuses hard links and rename flags; and the
# fonts the tests of the windows draw with, whatever fonts the machine has
# (tests/CMakeLists.txt names their folders).
PRADAMO_TEST_PACKAGES="exfat-fuse exfatprogs fonts-dejavu-core fonts-urw-base35 fonts-noto-core fonts-liberation2"

# pradamo_install_missing [PACKAGE...]: PRADAMO_PACKAGES and those given.
pradamo_install_missing() {
    local missing=()
    for p in $PRADAMO_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
}

# pradamo_build DIR [CMAKE-OPTION...] [-- TARGET...]: configures DIR with the
# options and builds the targets given, or everything.
pradamo_build() {
    local dir="$1"; shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S . -B "$dir" -G Ninja "${options[@]}" >/dev/null || return 1
    cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}" || return 1
}
