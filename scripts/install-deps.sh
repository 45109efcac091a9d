#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Does nothing when they are all present.
set -euo pipefail
PKGS=(
  g++ cmake ninja-build pkg-config          # compiler and build
  qt6-base-dev                              # Qt 6 Widgets, PrintSupport, OpenGL widgets
  libqt6opengl6-dev                         # Qt 6 OpenGL (only recommended by qt6-base-dev)
  libgl-dev libgl1-mesa-dri libglx-mesa0    # OpenGL headers and Mesa's software renderer
  libgtest-dev libgmock-dev                 # unit and GUI tests
  libbenchmark-dev                          # micro-benchmarks under bench/
  xvfb xauth                                # a display for GUI and OpenGL tests
  openbox                                   # a window manager on it for the laptop-screen dialog tests
  fonts-liberation2                         # "arial" resolves to the metric-compatible Liberation Sans
  poppler-utils                             # pdftotext: checks printed PDF pages in tests
  libcups2-dev                              # the print system's answers to a job (CUPS)
  cups-daemon cups-client                   # a print server of the tests' own, with its queues
  clang libclang-rt-dev                     # the sanitizer build with libFuzzer (tests/fuzz)
  clang-format-14                           # the sources' layout (scripts/format.sh), see below
  lld                                       # a fast linker for the many test programs
  locales                                   # the German locale .ci/run runs the tests in
  xdg-utils libfile-mimeinfo-perl           # xdg-open outside a desktop opens a registered .qlx
  shared-mime-info desktop-file-utils       # the desktop's caches that registration refreshes
  acl                                       # setfacl, getfacl: the save tests' access lists
  fuse3 fusefat bindfs dosfstools           # the save tests' FAT and narrowed views (FUSE)
  openssh-server sshfs                      # the save tests' SFTP share: an sshd of their own, sshfs
)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# The layout is clang-format 14's, installed by its versioned name (the plain clang-format is
# another version on a later Debian). Where the package lists know no clang-format-14, it is left
# out: scripts/format.sh then says that no clang-format 14 is installed, and the test
# SourceFormat is skipped.
format_14_known() { apt-cache show clang-format-14 >/dev/null 2>&1; }
missing=()
for p in "${PKGS[@]}"; do
  installed "$p" && continue
  [ "$p" = clang-format-14 ] && ! format_14_known && continue
  missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  # Lists fetched anew may know it.
  if ! installed clang-format-14 && [[ " ${missing[*]} " != *" clang-format-14 "* ]] &&
    format_14_known; then
    missing+=(clang-format-14)
  fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
