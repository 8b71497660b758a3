file(GLOB BINDGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bindgen/*.py)
set(BINDGEN ${SYSTEM_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/bindgen --root ${PROJECT_SOURCE_DIR})
if(WAYFARER_DEVELOPMENT)
  list(APPEND BINDGEN --define WAYFARER_DEVELOPMENT)
endif()

# Five spare bytes at each function's entry take the jump of a Lua patch. Interposition keeps the compiler from
# inlining a method, or assuming anything about it, in its own source file. A virtual call is not guessed either: the
# guessed method would be inlined behind a check of the table's slot, which a patch leaves unchanged. Nor are methods
# with the same code folded into one, which a patch of either would replace for both.
set(PATCHABLE_OPTIONS -fPIC -fsemantic-interposition -fno-devirtualize-speculatively -fno-ipa-icf
                      -fpatchable-function-entry=5 -falign-functions=16 -fcf-protection=none)
# The fuzz build is compiled by clang and never patched.
if(WAYFARER_FUZZ)
  set(PATCHABLE_OPTIONS)
endif()

# The files below the current folder that match a pattern, without those of libraries nested in it.
function(wayfarer_files result pattern)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  file(GLOB nested LIST_DIRECTORIES false ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS nested)
    cmake_path(GET list_file PARENT_PATH folder)
    list(FILTER files EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# The identifier that the generator derives from a path: src/engine/scene gives src_engine_scene.
function(wayfarer_path_name result path)
  cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER ${path} name)
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# Compiles the type information of the headers into the target. `RegisterTypes_<target>()` registers it, after that of
# the library `above`.
function(wayfarer_type_information target above)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_types)
  set(sources ${out}/register.cpp)
  foreach(header IN LISTS ARGN)
    cmake_path(GET header PARENT_PATH folder)
    wayfarer_path_name(name ${folder})
    list(APPEND sources ${out}/${name}.cpp)
  endforeach()
  list(REMOVE_DUPLICATES sources)
  add_custom_command(OUTPUT ${sources} COMMAND ${BINDGEN} --out ${out} types --name ${target} --above=${above} ${ARGN}
                     DEPENDS ${ARGN} ${BINDGEN_SOURCES} COMMENT "Reading the types of ${target}" VERBATIM)
  set(options -fno-access-control -Og ${WAYFARER_GENERATED_OPTIONS})
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${options}")
  target_sources(${target} PRIVATE ${sources})
endfunction()

# Makes the current folder the next library of src/libraries.txt.
#   UNPATCHABLE  no script can replace its methods, so the compiler may inline them
#   USES         third-party libraries, which stay private
#   EXCEPT       source files that are not part of it
function(wayfarer_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UNPATCHABLE" "" "EXCEPT;USES")
  wayfarer_files(sources *.cpp)
  wayfarer_files(headers *.h)
  list(TRANSFORM arg_EXCEPT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM sources "" ${arg_EXCEPT})
  list(FILTER headers EXCLUDE REGEX "/(internal|lua_gen_config)/")
  get_property(above GLOBAL PROPERTY WAYFARER_LAST_LIBRARY)

  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${above} PRIVATE ${arg_USES})
  if(NOT arg_UNPATCHABLE)
    target_compile_options(${name} PRIVATE ${PATCHABLE_OPTIONS})
  else()
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
  wayfarer_type_information(${name} "${above}" ${headers})

  set_property(GLOBAL PROPERTY WAYFARER_LAST_LIBRARY ${name})
  set_property(GLOBAL APPEND PROPERTY WAYFARER_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY WAYFARER_HEADERS ${headers})
endfunction()

# Makes one program of each folder below the current one that is named after a library and links it, and one of each
# folder below client/, which links the whole client. They are named <folder>_<suffix>; `result` lists them.
function(wayfarer_programs result suffix support)
  get_property(libraries GLOBAL PROPERTY WAYFARER_LIBRARIES)
  file(GLOB folders CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} client/*)
  set(programs)
  foreach(folder IN LISTS libraries folders)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER ${folder}_${suffix} program)
    set(library ${folder})
    if(folder IN_LIST folders)
      set(library client)
    endif()

    # The support library's `main` calls this first.
    set(registration ${CMAKE_CURRENT_BINARY_DIR}/register_${library}.cpp)
    file(CONFIGURE OUTPUT ${registration}
         CONTENT "void RegisterTypes_${library}();\nvoid RegisterLinkedTypes() { RegisterTypes_${library}(); }\n")
    add_executable(${program} ${sources} ${registration})
    target_link_libraries(${program} PRIVATE ${support} ${library})
    list(APPEND programs ${program})
  endforeach()
  set(${result} ${programs} PARENT_SCOPE)
endfunction()

# Compiles into the target the Lua wrappers and patch thunks of the headers, as the LuaGenConfig lists among them ask.
# `RegisterWrappers_<target>()` registers them.
function(wayfarer_wrappers target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_wrappers)
  set(sources ${out}/register.cpp)
  foreach(header IN LISTS ARGN)
    wayfarer_path_name(name ${header})
    list(APPEND sources ${out}/${name}.cpp)
  endforeach()
  add_custom_command(OUTPUT ${sources} COMMAND ${BINDGEN} --out ${out} lua --name ${target} ${ARGN}
                     DEPENDS ${ARGN} ${BINDGEN_SOURCES} COMMENT "Writing the wrappers of ${target}" VERBATIM)

  # Wrappers are many and thin: the light optimisation level keeps them quick both to compile and to call. Each makes
  # a few calls of Lua's API, which go through the GOT without the extra jump of a PLT entry.
  set(level -O1)
  if(WAYFARER_SANITIZE)
    set(level -O0)
  endif()
  set(options ${level} -fno-plt -fno-access-control -Wno-pmf-conversions -Wno-unused-parameter
              ${WAYFARER_GENERATED_OPTIONS})
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${options}")
  target_sources(${target} PRIVATE ${sources})
  target_link_libraries(${target} PRIVATE dep::lua5.4-c++)
endfunction()
