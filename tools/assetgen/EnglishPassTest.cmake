# The English pass of a group: a text its table lacks fails the generator and is named; with the
# table it writes only pictures below en/, lists them, and takes away a twin its last run wrote
# that no picture shows any more.
# Run with -DASSETGEN=<ng-assetgen> -DROOT=<scratch folder> -DTABLE=<assets/text/pictures.en.txt>.
file(REMOVE_RECURSE ${ROOT})
file(WRITE ${ROOT}/partial.txt "设  置 = Settings\n")
execute_process(COMMAND ${ASSETGEN} shellscreens ${ROOT} --english ${ROOT}/partial.txt
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "picture text \"背景音乐\" has no English")
  message(FATAL_ERROR "a picture text without English answered exit status ${status}: ${errors}")
endif()

file(WRITE ${ROOT}/en/UI/shell/gone.png "stale")
file(WRITE ${ROOT}/en/lists/shellscreens.txt "en/UI/shell/gone.png\n")
execute_process(COMMAND ${ASSETGEN} shellscreens ${ROOT} --english ${TABLE}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the English pass answered exit status ${status}: ${errors}")
endif()
if(EXISTS ${ROOT}/en/UI/shell/gone.png)
  message(FATAL_ERROR "the last run's twin of a picture without text was left in en/")
endif()
file(STRINGS ${ROOT}/en/lists/shellscreens.txt written)
list(FIND written "en/UI/shell/szjm_title.png" at)
if(at EQUAL -1 OR NOT EXISTS ${ROOT}/en/UI/shell/szjm_title.png)
  message(FATAL_ERROR "the settings title was not drawn in English: ${written}")
endif()
file(GLOB_RECURSE layouts ${ROOT}/*.csb)
file(GLOB_RECURSE outside RELATIVE ${ROOT} ${ROOT}/UI/*)
if(layouts OR outside)
  message(FATAL_ERROR "the English pass wrote outside en/: ${layouts} ${outside}")
endif()
file(REMOVE_RECURSE ${ROOT})
