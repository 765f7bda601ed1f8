#!/bin/sh
# Installs the Debian packages the build and the tests need.
# As root it installs what is missing; otherwise it prints the one
# apt-get line that would. With everything present it returns at once.
# (libtolua++5.1-dev also carries the tolua++5.1 generator; locales carries the
# locale sources a test builds a decimal-comma locale from; llvm-14 carries the
# symbolizer that names functions and lines in clang's sanitizer reports;
# clang-format checks the tree's format; libsdl2-dev carries the renderer the
# sprite benchmark draws beside ours.)
set -e

PACKAGES="cmake ninja-build ccache clang lld libclang-rt-14-dev llvm-14 clang-format libgtest-dev libgmock-dev libbenchmark-dev pkg-config
libprotobuf-dev protobuf-compiler python3-protobuf python3-websockets
liblua5.1-0-dev libtolua++5.1-dev libre2-dev libcurl4-openssl-dev libssl-dev libwebsockets-dev
zlib1g-dev libminizip-dev libtinyxml2-dev rapidjson-dev uthash-dev
libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglfw3-dev xvfb xauth xdotool
libpng-dev libjpeg-dev libtiff-dev libwebp-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei
libopenal-dev libvorbis-dev libmpg123-dev libsndfile1-dev libboost-graph-dev libsdl2-dev locales"

missing=""
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null | awk '$NF == "installed" { print $1 }')
for p in $PACKAGES; do
    case " $(echo $installed) " in
        *" $p "*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; run as root:"
    echo "  apt-get install -y$missing"
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends$missing
