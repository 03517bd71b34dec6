# Runs the level generator into a fresh folder and checks that it writes, byte for byte, the files committed
# under assets/: the prop catalogue and every level. A difference means the generator was changed without
# writing the assets again, or an asset was edited by hand.
#   cmake -DLEVELGEN=<levelgen> -DASSETS=<assets dir> -DOUT=<scratch dir> -P CompareWithAssets.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var LEVELGEN ASSETS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CompareWithAssets: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${LEVELGEN}" --assets "${OUT}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "levelgen failed (${status}):\n${errors}")
endif()

file(GLOB written RELATIVE "${OUT}" "${OUT}/props.json" "${OUT}/levels/*.json")
file(GLOB committed RELATIVE "${ASSETS}" "${ASSETS}/props.json" "${ASSETS}/levels/*.json")
list(SORT written)
list(SORT committed)
set(problems "")
foreach(file IN LISTS committed)
  if(NOT file IN_LIST written)
    string(APPEND problems "  ${file}: committed, but the generator does not write it\n")
  endif()
endforeach()
foreach(file IN LISTS written)
  if(NOT file IN_LIST committed)
    string(APPEND problems "  ${file}: written by the generator, but not committed\n")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${file}" "${ASSETS}/${file}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    string(APPEND problems "  ${file}: differs from what the generator writes (${OUT}/${file})\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "The committed assets are not what levelgen writes:\n${problems}"
                      "Run: levelgen --assets assets")
endif()
list(LENGTH written count)
message(STATUS "${count} files as levelgen writes them")
file(REMOVE_RECURSE "${OUT}")
