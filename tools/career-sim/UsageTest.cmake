# career-sim's bad arguments: each prints why and the usage line, exits 2, and plays nothing.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UsageCases.cmake)
set(cases
  "--buy everything|--buy takes balanced, main, gems or cheapest, not everything"
  "--diamonds hoard|--diamonds takes keep, stamina, shop or hunts, not hoard"
  "--switch sometimes|--switch takes never or strongest, not sometimes"
  "--side arcade|--side takes none, endless or training, not arcade"
  "--days 0|a career needs a limit: --days or --battles"
  "--first-hour 20 --last-hour 8|--last-hour is before --first-hour"
  "--jobs 0|--jobs: 0 is out of range"
  "--pilot drunk|--pilot takes auto, idle, invincible or human, not drunk")
check_usage_cases(${SIM} career-sim ${cases})

# Two careers on two processes print the same lines as on one, in seed order.
foreach(jobs 1 2)
  execute_process(COMMAND ${SIM} --careers 2 --jobs ${jobs} --battles 2 --pilot auto --session-minutes 3
                  RESULT_VARIABLE status OUTPUT_VARIABLE out${jobs} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "career-sim --jobs ${jobs}: exit ${status}\n${err}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "career-sim: two jobs gave other careers than one\n${out1}\n${out2}")
endif()
if(NOT out1 MATCHES "^\\{\"career\":1,[^\n]*\n\\{\"career\":2,")
  message(FATAL_ERROR "career-sim: not one line per career in seed order\n${out1}")
endif()
