set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# A library compiles without waiting for those above it to be archived, and archives only list their objects.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Paths and timings go to the server, so floats must come out the same everywhere: no contraction, no fast-math.
add_compile_options(-ffp-contract=off -fno-math-errno -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 raises these inside correct uses of the standard library.
add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
# Exported symbols give logged stacks their names.
add_link_options(-fuse-ld=mold -rdynamic -Wl,--as-needed)

if(WAYFARER_FUZZ)
  # Clang's warnings differ from GCC's, and GCC's names above are unknown to it: they are not errors here.
  add_compile_options(-Wno-error -Wno-unknown-warning-option -O1 -g1 -fno-omit-frame-pointer
                      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
elseif(WAYFARER_SANITIZE)
  add_compile_options(-Og -g1 -fsanitize=${WAYFARER_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=${WAYFARER_SANITIZE})
  # Every test program links the whole client, and as a position-independent program the address sanitizer's many
  # descriptors each need a relocation at start-up: a third of each program's size, gigabytes over all of them.
  if(WAYFARER_SANITIZE MATCHES "address")
    add_link_options(-no-pie)
    # The sanitizers' descriptors of each check are globals, and the address sanitizer pads every global: in the
    # generated wrappers and type tables, where no code indexes a global by hand, the padding is three quarters of
    # their data and guards nothing.
    set(WAYFARER_GENERATED_OPTIONS --param=asan-globals=0)
  endif()
  # Each test program carries the line tables of the whole client; compressed, they take a quarter of the room.
  add_link_options(-Wl,--compress-debug-sections=zlib)
else()
  add_compile_options(-O2)
endif()

# Paths are made relative, so that the cache also hits from another checkout.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()
