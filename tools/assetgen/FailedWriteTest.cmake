# A picture that cannot be written fails the generator: the name of one picture of the battle
# group is taken by a folder, so its write fails while every other one works.
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/prop/nengLZ.png)
execute_process(COMMAND ${ASSETGEN} battle ${ROOT} RESULT_VARIABLE status ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${ROOT})
if(NOT status EQUAL 2 OR NOT errors MATCHES "cannot write [^\n]*prop/nengLZ.png")
  message(FATAL_ERROR "a failed picture write answered exit status ${status}: ${errors}")
endif()
