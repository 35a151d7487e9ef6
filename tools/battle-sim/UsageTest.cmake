# battle-sim's bad arguments: each prints a usage line and exits 2, and runs no battle.
set(cases
  "--mode;arcade"
  "--stage;first"
  "--stage"
  "--fighter;5"
  "--level;0"
  "--star;6"
  "--pilot;drunk"
  "--max-minutes;0"
  "--max-minutes;soon"
  "--now;-5"
  "--report;${FOLDER}/r"
  "--hits;3"
  "--stage;all;--runs;0"
  "--bogus")
foreach(case IN LISTS cases)
  string(REPLACE ";" " " shown "${case}")
  execute_process(COMMAND ${SIM} ${case} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "battle-sim ${shown}: exit ${status}, not 2\n${out}${err}")
  endif()
  if(NOT err MATCHES "usage: battle-sim")
    message(FATAL_ERROR "battle-sim ${shown}: no usage line\n${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "battle-sim ${shown}: printed a result\n${out}")
  endif()
endforeach()

# A stage out of range is not a usage error: it is reported as a battle that cannot start.
execute_process(COMMAND ${SIM} --stage 90 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out MATCHES "\"error\":\"no stage 90" OR out MATCHES "\"result\"")
  message(FATAL_ERROR "battle-sim --stage 90: exit ${status}\n${out}${err}")
endif()

# Every stage, briefly, with the report: 90 lines, a table row per stage and a picture.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${SIM} --stage all --pilot idle --max-minutes 0.02 --report ${FOLDER}/report
                        --events ${FOLDER}/events.jsonl
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "battle-sim --stage all: exit ${status}\n${err}")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 90)
  message(FATAL_ERROR "battle-sim --stage all printed ${count} lines")
endif()
file(READ ${FOLDER}/report/balance.md table)
if(NOT table MATCHES "\n\\| 89 \\| 1 \\| 0 % \\| - \\|")
  message(FATAL_ERROR "no row for stage 89 in the table:\n${table}")
endif()
file(READ ${FOLDER}/report/balance.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "balance.png is not a PNG")
endif()
file(STRINGS ${FOLDER}/events.jsonl starts REGEX "\"event\":\"battle_start\"")
list(LENGTH starts started)
if(NOT started EQUAL 90)
  message(FATAL_ERROR "the event log holds ${started} battle starts, not 90")
endif()
