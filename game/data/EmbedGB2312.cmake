# cmake -DINPUT=<utf-8 source> -DOUTPUT=<generated .cpp> -DICONV=<iconv> -P EmbedGB2312.cmake
#
# Converts a UTF-8 C++ source to GB2312 and writes every non-ASCII byte as a \x escape, so the
# compiled strings hold GB2312 bytes while the source stays readable and the generated file is
# plain ASCII for every compiler.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${ICONV} -f UTF-8 -t GB2312 ${INPUT}
                OUTPUT_FILE ${OUTPUT}.gb2312 RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv could not convert ${INPUT} to GB2312: ${message}")
endif()
file(READ ${OUTPUT}.gb2312 hex HEX)
file(REMOVE ${OUTPUT}.gb2312)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1;" bytes "${hex}")

set(hexDigits "0;1;2;3;4;5;6;7;8;9;a;b;c;d;e;f;A;B;C;D;E;F")
set(text "// Generated from ${INPUT}; edit that file.\n")
set(afterEscape FALSE)
foreach(byte IN LISTS bytes)
  if(byte STREQUAL "")
    continue()
  endif()
  if(byte MATCHES "^[89a-f]")
    string(APPEND text "\\x${byte}")
    set(afterEscape TRUE)
  else()
    string(SUBSTRING ${byte} 0 1 high)
    string(SUBSTRING ${byte} 1 1 low)
    string(FIND "0123456789abcdef" ${high} high)
    string(FIND "0123456789abcdef" ${low} low)
    math(EXPR code "${high} * 16 + ${low}")
    string(ASCII ${code} char)
    # A hex digit right after an escape would extend it; split the literal there.
    if(afterEscape AND char IN_LIST hexDigits)
      string(APPEND text "\"\"")
    endif()
    string(APPEND text "${char}")
    set(afterEscape FALSE)
  endif()
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
