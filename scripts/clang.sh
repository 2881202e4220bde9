# Sourced by the sanitizer and fuzz scripts: installs the build's packages and
# the clang they build with, with its sanitizer run-time libraries, and
# exports CC and CXX for it. GCC 12 cannot build the whole tree with
# -fsanitize=null; the clang version is fixed so every machine builds with
# the same compiler.
zelk_clang_version=16
bash scripts/deps.sh "clang-$zelk_clang_version" "libclang-rt-$zelk_clang_version-dev"
export CC=clang-$zelk_clang_version CXX=clang++-$zelk_clang_version
