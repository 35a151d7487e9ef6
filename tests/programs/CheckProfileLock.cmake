# Two copies of the game on one save folder: while the first runs (a real window loop on SDL's
# dummy driver, a few seconds long), a second copy and `gamedata start` each say in one line that
# the profile is in use and end with 1, `gamedata profile` (read only) still reads it, and the
# first copy runs to its end, saving on the way.
#   cmake -DGAME=... -DGAMEDATA=... -DWORK=dir -P CheckProfileLock.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")
set(lock "${data}/profile.lock")
set(save "${data}/667788995511223344.xml")

# The first copy runs in the background (a shell holds it), writing its status when it ends.
file(WRITE "${WORK}/first.sh"
  "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '${GAME}' --window-shot '${WORK}/first.png' --frames 360 "
  "--data-dir '${data}' >'${WORK}/first.log' 2>&1\necho $? >'${WORK}/first.status'\n")
execute_process(COMMAND sh -c "sh '${WORK}/first.sh' >/dev/null 2>&1 &")

foreach(i RANGE 200)
  if(EXISTS "${save}")
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
endforeach()
if(NOT EXISTS "${save}" OR NOT EXISTS "${lock}")
  message(FATAL_ERROR "the first copy made no save (or no lock) in ${data}")
endif()
if(EXISTS "${WORK}/first.status")
  message(FATAL_ERROR "the first copy ended too soon to test against")
endif()
file(TIMESTAMP "${save}" firstSave "%s" UTC)

function(expect_refused what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 1 OR NOT out MATCHES "^[^\n]*: the profile in [^\n]*data/? is in use by another running copy of the game\n$")
    message(FATAL_ERROR "${what}: status ${status}, said:\n${out}")
  endif()
endfunction()
expect_refused("a second copy" ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy ${GAME} --png ${WORK}/second.png
               --frames 2 --data-dir ${data})
expect_refused("gamedata start" ${GAMEDATA} start --data-dir ${data})
execute_process(COMMAND ${GAMEDATA} profile --data-dir ${data} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"firstOpenTime\"")
  message(FATAL_ERROR "gamedata profile could not read the profile in use: status ${status}\n${err}")
endif()

foreach(i RANGE 600)
  if(EXISTS "${WORK}/first.status")
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
endforeach()
if(NOT EXISTS "${WORK}/first.status")
  message(FATAL_ERROR "the first copy did not end")
endif()
file(READ "${WORK}/first.status" status)
file(READ "${WORK}/first.log" out)
string(STRIP "${status}" status)
if(NOT status EQUAL 0 OR out MATCHES "in use|saves nothing|could not be saved")
  message(FATAL_ERROR "the first copy: status ${status}, said:\n${out}")
endif()
# The comic after the title screen saves again, seconds after the refused copies.
file(TIMESTAMP "${save}" lastSave "%s" UTC)
if(NOT lastSave GREATER firstSave)
  message(FATAL_ERROR "the first copy saved nothing after the second copy was refused")
endif()
