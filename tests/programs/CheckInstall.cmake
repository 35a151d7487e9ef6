# Installs the build into a fresh prefix and runs the installed programs from elsewhere, with no
# NG_ASSET_ROOT: they must find their assets in the prefix.
#   cmake -DBUILD=dir -DPREFIX=dir -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${error}")
endif()
foreach(program nebula-guard battle-sim layout-view gamedata screens)
  if(NOT EXISTS "${PREFIX}/bin/${program}")
    message(FATAL_ERROR "${program} is not installed")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/share/nebula-guard/assets/manifest.txt" OR EXISTS "${PREFIX}/share/nebula-guard/assets/CMakeFiles")
  message(FATAL_ERROR "the asset tree is not installed as it is built")
endif()

set(run ${CMAKE_COMMAND} -E env --unset=NG_ASSET_ROOT SDL_VIDEODRIVER=dummy)
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
foreach(check
    "nebula-guard;--png;${PREFIX}/elsewhere/game.png;--frames;3;--data-dir;${PREFIX}/elsewhere/data"
    "layout-view;role_1.csb;--png;${PREFIX}/elsewhere/role.png"
    "gamedata;stages"
    "battle-sim;--stage;0;--pilot;idle;--max-minutes;0.01")
  list(POP_FRONT check program)
  execute_process(COMMAND ${run} "${PREFIX}/bin/${program}" ${check} WORKING_DIRECTORY "${PREFIX}/elsewhere"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "installed ${program} failed (${status}): ${error}")
  endif()
endforeach()
if(NOT EXISTS "${PREFIX}/elsewhere/game.png" OR NOT EXISTS "${PREFIX}/elsewhere/role.png")
  message(FATAL_ERROR "the installed programs wrote no pictures")
endif()
file(REMOVE_RECURSE "${PREFIX}")
