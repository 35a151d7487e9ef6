# gamedata profile reads and changes nothing; gamedata start runs the game's start sequence and
# prints the same JSON; bad options are usage errors. Run with -DGAMEDATA=<tool> -DFOLDER=<scratch>.
unset(ENV{NEBULA_GUARD_DATA_DIR})
set(now 1798020000)
set(save ${FOLDER}/667788995511223344.xml)

function(run expected_status)
  execute_process(COMMAND ${GAMEDATA} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "gamedata ${ARGN}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_listing expected)
  file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/*)
  list(SORT names)
  if(NOT "${names}" STREQUAL "${expected}")
    message(FATAL_ERROR "the folder holds \"${names}\", expected \"${expected}\"")
  endif()
endfunction()

# A folder that does not exist stays so; the answer is the new profile.
file(REMOVE_RECURSE ${FOLDER})
run(0 profile --data-dir ${FOLDER} --now ${now})
if(EXISTS ${FOLDER})
  message(FATAL_ERROR "gamedata profile created ${FOLDER}")
endif()
if(NOT out MATCHES "\"curPS\":80,")
  message(FATAL_ERROR "a new profile has 80 stamina: ${out}")
endif()

# Two hours closed at 10 stamina: profile shows the 20 regained without saving them, start saves them.
math(EXPR two_hours_ago "${now} - 7200")
set(saved "<config><curPS value=\"10\"/><timePS value=\"${two_hours_ago}\"/></config>")
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${save} "${saved}")
file(WRITE ${save}.tmp-AbC123 "left by a killed save")
execute_process(COMMAND touch -d "2 minutes ago" ${save}.tmp-AbC123)
run(0 profile --data-dir=${FOLDER} --now ${now})
set(shown "${out}")
if(NOT shown MATCHES "\"curPS\":30,")
  message(FATAL_ERROR "profile shows the stamina the start would regain: ${shown}")
endif()
file(READ ${save} after)
if(NOT after STREQUAL saved)
  message(FATAL_ERROR "gamedata profile changed the save file: ${after}")
endif()
expect_listing("667788995511223344.xml;667788995511223344.xml.tmp-AbC123")

run(0 start --data-dir ${FOLDER} --now ${now})
if(NOT out STREQUAL shown)
  message(FATAL_ERROR "start printed\n${out}\nbut profile showed\n${shown}")
endif()
file(READ ${save} after)
if(NOT after MATCHES "<curPS value=\"30\"/>")
  message(FATAL_ERROR "gamedata start did not save the regained stamina: ${after}")
endif()
# start owns the profile while it runs: the lock file stays, empty.
expect_listing("667788995511223344.xml;profile.lock")

# A file that is not a profile: profile leaves it, start keeps it aside and saves a new one.
file(WRITE ${save} "not a profile")
run(0 profile --data-dir ${FOLDER} --now ${now})
expect_listing("667788995511223344.xml;profile.lock")
run(0 start --data-dir ${FOLDER} --now ${now})
expect_listing("667788995511223344.xml;667788995511223344.xml.bad-${now};profile.lock")

# A start that changes nothing (stamina full, nothing due) writes nothing: the file stays as it is.
set(full "<config>\n  <curPS value=\"80\"/>\n</config>\n")
file(WRITE ${save} "${full}")
run(0 start --data-dir ${FOLDER} --now ${now})
file(READ ${save} after)
if(NOT after STREQUAL full)
  message(FATAL_ERROR "gamedata start rewrote a profile it did not change: ${after}")
endif()

# A save that is not a regular file is named and left alone, never waited on; start saves nothing
# and says so with its status, and so does a start whose save cannot be written.
file(REMOVE ${save})
execute_process(COMMAND mkfifo ${save})
run(0 profile --data-dir ${FOLDER} --now ${now})
execute_process(COMMAND ${GAMEDATA} start --data-dir ${FOLDER} --now ${now} TIMEOUT 20
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "it is a named pipe, not a file")
  message(FATAL_ERROR "gamedata start on a named pipe: status ${status}\n${err}")
endif()
expect_listing("667788995511223344.xml;667788995511223344.xml.bad-${now};profile.lock")
file(REMOVE ${save})
execute_process(COMMAND ${GAMEDATA} start --data-dir /proc --now ${now} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "not saved to /proc/")
  message(FATAL_ERROR "gamedata start --data-dir /proc: status ${status}\n${err}")
endif()

# Usage errors: exit status 2, and nothing runs.
foreach(bad "profile;--now;soon" "profile;--now;2147483648" "profile;--now;-5" "profile;--now;12abc"
            "start;--now" "profile;--frames;3" "stages;--now;5" "inspect" "")
  run(2 ${bad})
endforeach()
run(0 --help)
run(0 start --help)
file(REMOVE_RECURSE ${FOLDER})
