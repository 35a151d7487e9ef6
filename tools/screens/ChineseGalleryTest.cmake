# The gallery in Chinese, with the clock fixed, is pixel for pixel the gallery of the reference list:
# a change meant for the English screens must leave every Chinese picture as it was. Each picture's
# SHA-256 is compared with tests/screens/chinese-gallery.sha256.
# Run with -DSCREENS=<the screens program> -DFOLDER=<scratch folder> -DLIST=<the reference list>;
# add -DREFRESH=ON to write the list from this build instead (the `screens-reference` target does),
# for a change that is meant to alter the Chinese screens.
set(clock 1805112000)   # 2027-03-15 12:00 UTC
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${SCREENS} --out ${FOLDER} --clock ${clock} --lang zh
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "screens: exit ${status}\n${err}")
endif()
file(GLOB shots RELATIVE ${FOLDER} ${FOLDER}/*.png)
list(REMOVE_ITEM shots contact.png)
list(SORT shots)
set(sums "")
foreach(shot ${shots})
  file(SHA256 ${FOLDER}/${shot} sum)
  string(APPEND sums "${sum}  ${shot}\n")
endforeach()
if(REFRESH)
  file(WRITE ${LIST} "${sums}")
  message(STATUS "wrote ${LIST}")
  file(REMOVE_RECURSE ${FOLDER})
  return()
endif()
file(READ ${LIST} expected)
if(NOT sums STREQUAL expected)
  string(REPLACE "\n" ";" got_lines "${sums}")
  string(REPLACE "\n" ";" want_lines "${expected}")
  set(report "")
  foreach(line ${got_lines})
    list(FIND want_lines "${line}" at)
    if(at EQUAL -1)
      string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
      string(APPEND report "  differs or is new: ${name}\n")
    endif()
  endforeach()
  foreach(line ${want_lines})
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT EXISTS ${FOLDER}/${name})
      string(APPEND report "  missing: ${name}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "The Chinese gallery is not the reference gallery:\n${report}"
          "The pictures are in ${FOLDER}. If the change is meant, refresh the list with "
          "`cmake --build build --target screens-reference` and commit it with the change.")
endif()
file(REMOVE_RECURSE ${FOLDER})
