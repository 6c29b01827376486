# kelo_raw_string(<out> <name> <content> <delimiter>): the content as adjacent
# C++ raw string literals, split so that no literal passes the length some
# compilers allow (64 KiB). Fails when the content holds the delimiter.
function(kelo_raw_string out name content delimiter)
  string(FIND "${content}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} contains the raw-string delimiter )${delimiter}\"")
  endif()
  string(LENGTH "${content}" length)
  set(pieces "")
  set(offset 0)
  while(offset LESS length)
    string(SUBSTRING "${content}" ${offset} 30000 piece)
    string(APPEND pieces "R\"${delimiter}(${piece})${delimiter}\"\n")
    math(EXPR offset "${offset} + 30000")
  endwhile()
  set(${out} "${pieces}" PARENT_SCOPE)
endfunction()
