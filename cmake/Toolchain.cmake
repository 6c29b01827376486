# Compiler cache, warnings and sanitizers shared by every target.

find_program(KELO_CCACHE ccache)
if(KELO_CCACHE)
  # A base directory and no hashed working directory let a fresh clone in
  # another folder hit the cache of an earlier build.
  # The sloppiness lets it cache sources compiled with a precompiled
  # header, which is written just before them.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KELO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
endif()

# lld links the large test programs several times faster than the default
# linker, and the links run one after another at the end of a build.
find_program(KELO_LLD ld.lld)
if(KELO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(KELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' check data holds millions of pointers; in a position-
  # independent program each is relocated at start, seconds per test process.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

if(KELO_FUZZ)
  # Coverage feedback from every library the targets reach, not only from the
  # targets, optimised a little for speed but keeping assertions. clang 14
  # cannot emit the function sanitizer's checks in coroutines.
  add_compile_options(-O1 -fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

# Applied to our own targets only, so third-party headers stay out of it.
# GCC 12's optimiser reports string copies inlined from libstdc++ as
# overlapping, oversized or out of bounds (-Wrestrict, -Wstringop-overflow,
# -Warray-bounds on "literal" + std::string; GCC bugs 105329 and 105651,
# fixed in 13): false alarms from the standard headers, so those three stay
# off in its optimised builds alone.
#
# In a unity build (CMAKE_UNITY_BUILD, the ci preset) GCC takes every source
# of a batch for an included file, so a class of a source that holds a type
# of the source's anonymous namespace draws -Wsubobject-linkage, a warning
# meant for classes in headers; it stays off in those builds alone.
function(kelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${KELO_WERROR}>:-Werror>
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release,RelWithDebInfo>>:-Wno-restrict;-Wno-stringop-overflow;-Wno-array-bounds>"
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>")
endfunction()

# The standard headers that nearly every source includes.
set(KELO_PCH_STD <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <unordered_set> <utility> <variant> <vector>)

# CMake marks the precompiled header a system header, which would silence the
# warnings of our own headers in it.
set(CMAKE_PCH_PROLOGUE "")

# Parses the given headers once per target instead of once per source: most
# of a source's compile time went into reading the same few headers again.
# Name the headers as sources include them ([["dir/x.h"]]), not by absolute
# path: a cached header compiled in another checkout would otherwise name
# that checkout's files, and its include guards would not match ours.
function(kelo_precompile target)
  target_precompile_headers(${target} PRIVATE ${KELO_PCH_STD} ${ARGN})
endfunction()
