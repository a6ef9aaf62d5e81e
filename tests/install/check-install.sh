#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, then builds a small host
# program outside the tree twice, with find_package(picta) and with
# pkg-config, and has each render a document as the installed picta does.
# usage: check-install.sh BUILD_DIR SCRATCH_DIR FIXTURE.src COLOUR CXX [EXTRA_FLAGS]
# COLOUR (RRGGBB) is what the fixture draws at a quarter of its width and
# height, so that a blank picture does not pass.
set -euo pipefail
build=$1 scratch=$2 fixture=$3 colour=$4 cxx=$5 extra=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The shared libraries carry versioned sonames.
for lib in picta picta_host; do
  file=$(find "$prefix" -name "lib$lib.so" | head -1)
  readelf -d "$file" | grep -q "SONAME.*\[lib$lib\.so\.[0-9]" || { echo "lib$lib.so: no versioned soname"; exit 1; }
done

bin=$prefix/bin
"$bin/picta" pack "$fixture" -o "$scratch/doc.pic"
"$bin/picta" render "$scratch/doc.pic" -o "$scratch/reference.png"

# find_package(picta)
cmake -S "$here" -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
said=$("$scratch/cmake-build/consumer" "$scratch/doc.pic" "$scratch/cmake.png")
[ "${said#* }" = "$colour" ] || { echo "find_package program: $said, expected colour $colour"; exit 1; }
cmp "$scratch/reference.png" "$scratch/cmake.png"

# pkg-config --cflags --libs picta
libdir=$(PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name picta.pc | head -1)")" pkg-config --variable=libdir picta)
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $extra "$here/consumer.cpp" -o "$scratch/consumer-pc" \
  $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --cflags --libs picta) -Wl,-rpath,"$libdir"
said=$("$scratch/consumer-pc" "$scratch/doc.pic" "$scratch/pkg-config.png")
[ "${said#* }" = "$colour" ] || { echo "pkg-config program: $said, expected colour $colour"; exit 1; }
cmp "$scratch/reference.png" "$scratch/pkg-config.png"
echo "installed package: find_package and pkg-config programs render as picta does"
