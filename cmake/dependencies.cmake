# Everything here comes from scripts/packages.txt. Header-only libraries need no entry.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

foreach(module bullet cpp-httplib fmt freetype2 glesv2 imgui libavcodec libavformat libavutil libcrypto libcurl
               liblzma libpcre2-8 libswresample libswscale libutf8proc libzip lua5.4-c++ openal sdl2 SDL2_image sndfile
               tinygltf x11)
  string(MAKE_C_IDENTIFIER ${module} prefix)
  pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
  add_library(dep::${module} ALIAS PkgConfig::${prefix})
endforeach()

# Debian's own interpreter is the one that has the libclang module, and need not be the first on PATH.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
