# battle-sim's bad arguments: each prints why and the usage line, exits 2, and runs no battle.
# Each case: the arguments (split at spaces) | what the error says.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/UsageCases.cmake)
set(cases
  "--mode arcade|--mode takes stage, endless or training, not arcade"
  "--stage first|--stage takes a stage number or all, not first"
  "--stage|--stage needs a value N"
  "--fighter 0|--fighter: 0 is out of range \\(1 to 5\\)"
  "--fighter 6|--fighter: 6 is out of range \\(1 to 5\\)"
  "--level 0|--level: 0 is out of range"
  "--star 6|--star: 6 is out of range"
  "--pilot drunk|--pilot takes auto, idle, invincible or human, not drunk"
  "--reaction 15|the pilot's skill options are for --pilot human"
  "--pilot human --reaction 121|--reaction: 121 is out of range"
  "--pilot human --misjudge 1.5|--misjudge takes a number from 0 to 1, not 1.5"
  "--pilot human --finger-speed fast|--finger-speed takes a number from 1 to 60, not fast"
  "--max-minutes 0|--max-minutes takes a number of minutes above 0 and at most 100000, not 0"
  "--max-minutes soon|--max-minutes takes a number of minutes above 0 and at most 100000, not soon"
  "--max-minutes 100001|--max-minutes takes a number of minutes above 0 and at most 100000, not 100001"
  "--now -5|--now: -5 is out of range"
  "--report ${FOLDER}/r|--report needs --stage all"
  "--hits 3|--hits is for --mode training"
  "--stage all --runs 0|--runs: 0 is out of range"
  "--stage 0 --runs 2 --record ${FOLDER}/r.replay|--record records one battle"
  "--bogus|unknown option --bogus")
check_usage_cases(${SIM} battle-sim ${cases})

# Fighters are numbered 1 to 5 on the command line; the JSON keeps the 0-based type.
foreach(typed 1 5)
  math(EXPR type "${typed} - 1")
  execute_process(COMMAND ${SIM} --fighter ${typed} --pilot idle --max-minutes 0.001
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "\"craft\":\\{\"type\":${type},")
    message(FATAL_ERROR "battle-sim --fighter ${typed}: exit ${status}, not a battle of type ${type}\n${out}${err}")
  endif()
endforeach()

# Files that are not regular files, or too large, are refused at once and by name; none is read
# without end or waited on.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND mkfifo ${FOLDER}/pipe)
file(WRITE ${FOLDER}/large "")
execute_process(COMMAND truncate -s 17M ${FOLDER}/large)
foreach(case "--save;/proc;it is a folder, not a file" "--save;/dev/zero;it is a device, not a file"
             "--save;${FOLDER}/pipe;it is a named pipe, not a file"
             "--save;${FOLDER}/large;it is larger than 4 MiB"
             "--verify-replay;/dev/zero;it is a device, not a file"
             "--verify-replay;${FOLDER}/pipe;it is a named pipe, not a file"
             "--verify-replay;${FOLDER}/large;it is larger than 16 MiB")
  list(GET case 0 option)
  list(GET case 1 file)
  list(GET case 2 reason)
  execute_process(COMMAND ${SIM} ${option} ${file} --max-minutes 0.01 TIMEOUT 30
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${file}: ${reason}" OR NOT out STREQUAL "")
    message(FATAL_ERROR "battle-sim ${option} ${file}: exit ${status}\n${out}${err}")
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
