# Unity builds: the C++ sources of one folder of a target compile as one
# translation unit (CMake's UNITY_BUILD in GROUP mode, a group per folder), so
# that the headers they share are parsed once per folder instead of once per
# file. Together with the test programs' precompiled gtest (tests/CMakeLists.txt)
# that about halves the compile time of the component libraries and of the test
# programs in each of the three trees of scripts/test.sh.
#
# The rule that comes with it: names local to a file (anonymous namespace,
# static) must differ from those of the other files in its folder, since the
# folder's files are compiled together. A clash is a compile error of the
# folder's unity file ("redefinition of '{anonymous}::...'") in the branch
# that adds the clashing file, or where two branches that each add one meet: a
# folder's group never depends on other folders or on the order files arrive
# in, so the build itself is the check. The test library stays file by file: a
# program pulls in only the helpers it uses.
#
# Left out of the groups: generated sources (bison, flex; see
# kelvra_generated_sources), C sources, and files a target marks with
# SKIP_UNITY_BUILD_INCLUSION: the driver hook and its caller, which must stay
# archive members of their own, and the files that only instantiate a
# converter table (sqltoc/InitializeSqlToCConverterTable.cpp, ctosql/*Cells.cpp,
# dsi/bulk/*BulkBuilders.cpp): their time goes into generating code, which a
# shared unit does not save and which grows faster than the unit (a folder of
# them took a fifth longer as one unit than file by file, and held up the end
# of the build). -DKELVRA_UNITY_BUILD=OFF compiles every file on its own.
option(KELVRA_UNITY_BUILD "Compile the C++ sources of each folder of a target as one unit" ON)

function(kelvra_unity_build target)
  if(NOT KELVRA_UNITY_BUILD)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  foreach(_src IN LISTS _srcs)
    if(NOT _src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(_abs ${_src} ABSOLUTE BASE_DIR ${_dir})
    get_filename_component(_folder ${_abs} DIRECTORY)
    file(RELATIVE_PATH _group ${PROJECT_SOURCE_DIR} ${_folder})
    string(MAKE_C_IDENTIFIER "${_group}" _group)
    set_property(SOURCE ${_abs} PROPERTY UNITY_GROUP ${_group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A class of one file deriving from a class in another file's anonymous
  # namespace (a test fixture) is only a warning because the files now share
  # a unit; it says nothing about the code.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
