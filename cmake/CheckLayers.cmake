# Checks that includes point down the layers of cmake/KelvraComponents.cmake:
# every #include "<folder>/..." (or <...>) in src/<component>/ names the
# component's own folder or what the table allows, and every include of a
# service driver floor in src/zorbel/ names its own floor or one below it. The tests of a component
# (tests/<component>/) may use the whole of every layer it builds on (a test
# runs the real parts rather than mocks), never a layer above.
# Includes of anything that is not a component folder (system headers, testlib,
# generated files) are not the table's business.
#
#   cmake -DKELVRA_ROOT=<checkout> -P cmake/CheckLayers.cmake
#       fails, listing every upward include;
#   cmake -DKELVRA_ROOT=<empty folder> -DKELVRA_LAYER_SELFTEST=ON -P cmake/CheckLayers.cmake
#       writes a small tree with known upward includes into the folder and
#       fails unless the check finds exactly those.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/KelvraComponents.cmake)

if(NOT KELVRA_ROOT)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DKELVRA_ROOT=<folder>")
endif()

# A table pattern as a regular expression over an include path: a bare folder
# takes everything under it, a pattern with '/' is matched whole ('*' stays
# inside one folder).
function(kelvra_layer_pattern_regex pattern out)
  if(NOT pattern MATCHES "/")
    set(${out} "^${pattern}/" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "." "\\." _regex "${pattern}")
  string(REPLACE "*" "[^/]*" _regex "${_regex}")
  set(${out} "^${_regex}$" PARENT_SCOPE)
endfunction()

# Appends "<file>: <include>" to the list in `out_var` for every include of
# the tree under `root` that the table does not allow.
function(kelvra_find_upward_includes root out_var)
  set(_folders "")
  foreach(_row IN LISTS KELVRA_COMPONENTS)
    kelvra_component_row("${_row}" _folder _lib _allowed)
    list(APPEND _folders ${_folder})
  endforeach()

  set(_found "")
  foreach(_row IN LISTS KELVRA_COMPONENTS)
    kelvra_component_row("${_row}" _folder _lib _allowed)
    set(_regexes "^${_folder}/")
    foreach(_pattern IN LISTS _allowed)
      kelvra_layer_pattern_regex("${_pattern}" _regex)
      list(APPEND _regexes "${_regex}")
    endforeach()

    set(_test_regexes "^${_folder}/")
    foreach(_pattern IN LISTS _allowed)
      string(REGEX REPLACE "/.*" "" _layer "${_pattern}")
      list(APPEND _test_regexes "^${_layer}/")
    endforeach()

    file(GLOB_RECURSE _sources LIST_DIRECTORIES false ${root}/src/${_folder}/*)
    file(GLOB_RECURSE _tests LIST_DIRECTORIES false ${root}/tests/${_folder}/*)
    set(_files ${_sources} ${_tests})
    list(FILTER _files INCLUDE REGEX "\\.(c|cc|cpp|cxx|h|hh|hpp|inc|ipp|l|y)$")
    foreach(_file IN LISTS _files)
      set(_rules ${_regexes})
      if(_file IN_LIST _tests)
        set(_rules ${_test_regexes})
      endif()
      file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(_line IN LISTS _lines)
        if(NOT _line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
          continue()
        endif()
        set(_path "${CMAKE_MATCH_1}")
        if(NOT _path MATCHES "^([^/]+)/")
          continue()
        endif()
        if(NOT CMAKE_MATCH_1 IN_LIST _folders)
          continue()
        endif()
        set(_allowed_here FALSE)
        foreach(_regex IN LISTS _rules)
          if(_path MATCHES "${_regex}")
            set(_allowed_here TRUE)
            break()
          endif()
        endforeach()
        if(NOT _allowed_here)
          file(RELATIVE_PATH _relative "${root}" "${_file}")
          list(APPEND _found "${_relative}: ${_path}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out_var} "${_found}" PARENT_SCOPE)
endfunction()

# Appends "<file>: <include>" to the list in `out_var` for every include of a
# source of src/zorbel that points at a floor above (or beside) its own
# (KELVRA_ZORBEL_FLOORS), and "<folder>/: no floor" for a folder of src/zorbel
# that the table does not place.
function(kelvra_find_upward_floor_includes root out_var)
  set(_floors "")
  foreach(_row IN LISTS KELVRA_ZORBEL_FLOORS)
    kelvra_floor_row("${_row}" _floor _allowed)
    list(APPEND _floors ${_floor})
    set(_allowed_${_floor} ${_allowed})
  endforeach()

  set(_found "")
  file(GLOB _entries LIST_DIRECTORIES true ${root}/src/zorbel/*)
  foreach(_entry IN LISTS _entries)
    get_filename_component(_name "${_entry}" NAME)
    if(IS_DIRECTORY "${_entry}" AND NOT _name IN_LIST _floors)
      list(APPEND _found "src/zorbel/${_name}/: no floor")
    endif()
  endforeach()

  file(GLOB_RECURSE _files LIST_DIRECTORIES false ${root}/src/zorbel/*)
  list(FILTER _files INCLUDE REGEX "\\.(c|cc|cpp|cxx|h|hh|hpp|inc|ipp|l|y)$")
  foreach(_file IN LISTS _files)
    file(RELATIVE_PATH _relative "${root}" "${_file}")
    # The floor of the file; none for the files at src/zorbel's own level.
    set(_own "")
    if(_relative MATCHES "^src/zorbel/([^/]+)/")
      set(_own "${CMAKE_MATCH_1}")
    endif()
    file(STRINGS "${_file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]zorbel/")
    foreach(_line IN LISTS _lines)
      if(NOT _line MATCHES "#[ \t]*include[ \t]*[<\"]zorbel/([^>\"/]+)/")
        continue()
      endif()
      set(_target "${CMAKE_MATCH_1}")
      if(_target STREQUAL _own OR NOT _target IN_LIST _floors)
        continue()
      endif()
      if(_own AND _target IN_LIST _allowed_${_own})
        continue()
      endif()
      string(REGEX REPLACE ".*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" _path "${_line}")
      list(APPEND _found "${_relative}: ${_path}")
    endforeach()
  endforeach()
  set(${out_var} "${_found}" PARENT_SCOPE)
endfunction()

if(KELVRA_LAYER_SELFTEST)
  # One upward include per rule that matters, beside includes that are allowed.
  file(REMOVE_RECURSE "${KELVRA_ROOT}")
  file(WRITE "${KELVRA_ROOT}/src/tools/t.c" "#include \"tools/a.h\"\n#include <stdio.h>\n")
  file(WRITE "${KELVRA_ROOT}/src/support/s.h" "#include \"tools/a.h\"\n  #  include \"dsi/core/IConnection.h\"\n")
  file(WRITE "${KELVRA_ROOT}/src/sqlengine/q.cpp"
       "#include \"dsi/core/IConnection.h\"\n#include \"dsi/properties/DSIConnPropertyKey.h\"\n"
       "#include \"dsi/core/DSIConnection.h\"\n#include \"odbc/Handle.h\"\n#include \"Local.h\"\n")
  file(WRITE "${KELVRA_ROOT}/src/zorbel/z.cpp"
       "#include \"sqlengine/Parser.h\"\n#include <odbc/Statement.h>\n#include \"zorbel/ZErrors.h\"\n"
       "#include \"zorbel/http/HttpTransport.h\"\n")
  # The service driver's floors: down is allowed, up and beside are not.
  file(WRITE "${KELVRA_ROOT}/src/zorbel/storage/s.cpp"
       "#include \"zorbel/http/HttpTransport.h\"\n#include \"zorbel/ZErrors.h\"\n"
       "#include \"zorbel/storage/Other.h\"\n#include \"zorbel/results/CommandResult.h\"\n")
  file(WRITE "${KELVRA_ROOT}/src/zorbel/rest/r.h" "#include \"zorbel/storage/Store.h\"\n#include <zorbel/results/Rows.h>\n")
  file(WRITE "${KELVRA_ROOT}/src/zorbel/dsi/d.cpp" "#include \"zorbel/metadata/M.h\"\n#include \"zorbel/rest/R.h\"\n")
  file(WRITE "${KELVRA_ROOT}/src/zorbel/attic/a.cpp" "#include \"zorbel/ZErrors.h\"\n")
  file(WRITE "${KELVRA_ROOT}/src/driver/d.cpp" "#include \"odbc/Handle.h\"\n#include \"zorbel/Driver.h\"\n")
  file(WRITE "${KELVRA_ROOT}/tests/dsi/core/T.cpp"
       "#include \"testlib/dsi/TestDriver.h\"\n#include \"odbc/Connection.h\"\n#include <gtest/gtest.h>\n")
  file(WRITE "${KELVRA_ROOT}/tests/sqlengine/S.cpp"
       "#include \"dsi/messages/DSIMessageSource.h\"\n#include \"sqlengine/Parser.h\"\n#include \"zorbel/Z.h\"\n")
  set(_expected
      "src/support/s.h: dsi/core/IConnection.h"
      "src/sqlengine/q.cpp: dsi/core/DSIConnection.h"
      "src/sqlengine/q.cpp: odbc/Handle.h"
      "tests/dsi/core/T.cpp: odbc/Connection.h"
      "tests/sqlengine/S.cpp: zorbel/Z.h"
      "src/zorbel/z.cpp: odbc/Statement.h"
      "src/zorbel/z.cpp: zorbel/http/HttpTransport.h"
      "src/zorbel/storage/s.cpp: zorbel/results/CommandResult.h"
      "src/zorbel/rest/r.h: zorbel/results/Rows.h"
      "src/zorbel/attic/: no floor")
  kelvra_find_upward_includes("${KELVRA_ROOT}" _found)
  kelvra_find_upward_floor_includes("${KELVRA_ROOT}" _floor_found)
  list(APPEND _found ${_floor_found})
  list(SORT _found)
  list(SORT _expected)
  if(NOT _found STREQUAL _expected)
    list(JOIN _found "\n  " _found_text)
    list(JOIN _expected "\n  " _expected_text)
    message(FATAL_ERROR "The layer check found\n  ${_found_text}\nbut should have found\n  ${_expected_text}")
  endif()
  message(STATUS "The layer check finds every upward include of the sample tree")
  return()
endif()

kelvra_find_upward_includes("${KELVRA_ROOT}" _found)
kelvra_find_upward_floor_includes("${KELVRA_ROOT}" _floor_found)
list(APPEND _found ${_floor_found})
if(_found)
  list(LENGTH _found _count)
  list(JOIN _found "\n  " _text)
  message(FATAL_ERROR "${_count} include(s) point up the layers or the service driver's floors "
                      "(see cmake/KelvraComponents.cmake):\n  ${_text}")
endif()
message(STATUS "Every include points down the layers")
