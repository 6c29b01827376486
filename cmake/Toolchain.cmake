# Compiler cache, warnings and sanitizers shared by every target.

find_program(KELO_CCACHE ccache)
if(KELO_CCACHE)
  # A base directory and no hashed working directory let a fresh clone in
  # another folder hit the cache of an earlier build.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${KELO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()

if(KELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(KELO_FUZZ)
  # Coverage feedback from every library the targets reach, not only from the
  # targets, optimised a little for speed but keeping assertions. clang 14
  # cannot emit the function sanitizer's checks in coroutines.
  add_compile_options(-O1 -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# Applied to our own targets only, so third-party headers stay out of it.
function(kelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
