# cmake -DINPUT=<utf-8 source> -DOUTPUT=<generated .cpp> -DICONV=<iconv> -P EmbedGB2312.cmake
#
# Converts a UTF-8 C++ source to GB2312 and writes every non-ASCII byte as a three-digit octal
# escape, so the compiled strings hold GB2312 bytes while the source stays readable and the
# generated file is plain ASCII for every compiler.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${ICONV} -f UTF-8 -t GB2312 ${INPUT}
                OUTPUT_FILE ${OUTPUT}.gb2312 RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv could not convert ${INPUT} to GB2312: ${message}")
endif()
file(READ ${OUTPUT}.gb2312 hex HEX)
file(REMOVE ${OUTPUT}.gb2312)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1;" bytes "${hex}")

set(text "// Generated from ${INPUT}; edit that file.\n")
foreach(byte IN LISTS bytes)
  if(byte STREQUAL "")
    continue()
  endif()
  string(SUBSTRING ${byte} 0 1 high)
  string(SUBSTRING ${byte} 1 1 low)
  string(FIND "0123456789abcdef" ${high} high)
  string(FIND "0123456789abcdef" ${low} low)
  math(EXPR code "${high} * 16 + ${low}")
  if(code GREATER 127)
    # An octal escape has at most three digits, so the next character can never extend it.
    math(EXPR d1 "${code} / 64")
    math(EXPR d2 "(${code} / 8) % 8")
    math(EXPR d3 "${code} % 8")
    string(APPEND text "\\${d1}${d2}${d3}")
  else()
    string(ASCII ${code} char)
    string(APPEND text "${char}")
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
