# Finds the level folders and writes the list that registers them, so that a level is added by
# its files alone.
#
#   levels/<Name>/             a level; registered by   Register<Name>Types
#   levels/<Series>/           a series frame: the sources standing directly in it; registered by
#                              Register<Series>Types when one of them defines it
#   levels/<Series>/<Name>/    a level of the series;   Register<Series>_<Name>Types
#
# Only folders with a .cpp count: a folder directly in levels/ is a series when folders of it
# hold sources, else a level. Each function takes the type registry
# (`void RegisterLevel12Types(engine::TypeRegistry& r)`), is defined in the global namespace
# in a source of its folder, and registers the folder's classes under its namespace
# ("Level12.GamePlay", "Korvane.Level57.GamePlay"). A series frame is registered just before
# its levels; folders come in natural order (Level2 before Level10).
#
# In a build, zentrix_level_registrations(TARGET LEVELS_DIR) adds the list to TARGET; the globs
# run again at every build, so a new folder is picked up without touching CMake. The list
# defines `void RegisterLevelFolderTypes(engine::TypeRegistry& r)`.
#
# As a script it writes the list for any tree (the registration tests use this):
#   cmake -DLEVELS_DIR=<dir> -DLEVELS_OUT=<file> -P cmake/Levels.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The registration calls of the level folders under `dir`, in order, and the sources a frame's
# registration was looked for in (a new definition there must reconfigure).
function(zentrix_find_level_folders dir out_calls out_scanned)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(rescan)
  else()
    set(rescan CONFIGURE_DEPENDS)
  endif()
  file(GLOB top ${rescan} LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  file(GLOB second ${rescan} LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*/*)
  file(GLOB_RECURSE sources ${rescan} RELATIVE ${dir} ${dir}/*.cpp)
  list(SORT top COMPARE NATURAL)
  list(SORT second COMPARE NATURAL)

  set(calls)
  set(scanned)
  foreach(folder ${top})
    if(NOT IS_DIRECTORY ${dir}/${folder} OR folder MATCHES "^[.]")
      continue()
    endif()
    _zentrix_check_level_folder(${folder})
    set(levels)
    foreach(entry ${second})
      if(entry MATCHES "^${folder}/([^/]+)$" AND IS_DIRECTORY ${dir}/${entry})
        set(level ${CMAKE_MATCH_1})
        if(sources MATCHES "(^|;)${entry}/")
          list(APPEND levels ${level})
        endif()
      endif()
    endforeach()

    if(NOT levels)
      if(sources MATCHES "(^|;)${folder}/")
        list(APPEND calls Register${folder}Types)
      endif()
      continue()
    endif()

    # A series: its frame first, when one of the frame's own sources registers it.
    set(series ${folder})
    foreach(source ${sources})
      if(source MATCHES "^${folder}/[^/]+$")
        list(APPEND scanned ${dir}/${source})
        file(STRINGS ${dir}/${source} found REGEX "^void Register${series}Types\\(")
        if(found)
          list(APPEND calls Register${series}Types)
          break()
        endif()
      endif()
    endforeach()
    foreach(level ${levels})
      _zentrix_check_level_folder(${folder}/${level})
      list(APPEND calls Register${series}_${level}Types)
    endforeach()
  endforeach()
  set(${out_calls} ${calls} PARENT_SCOPE)
  set(${out_scanned} ${scanned} PARENT_SCOPE)
endfunction()

# A folder's name goes into a function name; stops the configure on one C++ cannot take.
function(_zentrix_check_level_folder path)
  get_filename_component(name ${path} NAME)
  if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9]*$")
    message(FATAL_ERROR "levels/${path}: a level or series folder is named as its namespace "
                        "(letters and digits, a letter first)")
  endif()
endfunction()

# Writes the source that declares and calls `calls`; an unchanged list leaves the file alone.
function(zentrix_write_level_list file calls)
  set(declarations "")
  set(body "")
  foreach(call ${calls})
    string(APPEND declarations "void ${call}(engine::TypeRegistry& r);\n")
    string(APPEND body "    ${call}(r);\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} @ONLY CONTENT
"// Written by cmake/Levels.cmake from the folders under levels/; rebuilt with them.

namespace engine {
class TypeRegistry;
}

@declarations@
void RegisterLevelFolderTypes(engine::TypeRegistry& r) {
@body@}
")
endfunction()

function(zentrix_level_registrations target dir)
  zentrix_find_level_folders(${dir} calls scanned)
  if(scanned)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scanned})
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/generated/levels/LevelFolders.cpp)
  zentrix_write_level_list(${file} "${calls}")
  target_sources(${target} PRIVATE ${file})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED LEVELS_DIR OR NOT DEFINED LEVELS_OUT)
    message(FATAL_ERROR "usage: cmake -DLEVELS_DIR=<dir> -DLEVELS_OUT=<file> -P Levels.cmake")
  endif()
  zentrix_find_level_folders(${LEVELS_DIR} calls scanned)
  zentrix_write_level_list(${LEVELS_OUT} "${calls}")
endif()
