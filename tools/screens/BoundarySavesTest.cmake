# The gallery over saves holding the ends of the int range where the screens work with them (the
# first open time, the accumulated scores, the task points), the stage past the last one (stored
# after "next stage" on the last stage) and a first fighter at level 0: every shot renders with no
# warning. The sanitizer build turns any overflow into a failure.
# Run with -DSCREENS=<the screens program> -DFOLDER=<scratch folder>.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
foreach(end -2147483648 2147483647)
  set(save ${FOLDER}/save${end}.xml)
  file(WRITE ${save} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>
  <firstOpenTime value=\"${end}\"/>
  <accEndlessScore value=\"${end}\"/>
  <accTrainingScore value=\"${end}\"/>
  <curAchievement value=\"${end}\"/>
  <currentLevel value=\"90\"/>
  <unLockMaxLevel value=\"90\"/>
  <NewHandStep value=\"9\"/>
  <EFighter_0><mCurLevel value=\"0\"/></EFighter_0>
</config>\n")
  execute_process(COMMAND ${SCREENS} --out ${FOLDER}/shots${end} --save ${save}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR err MATCHES "warning|runtime error|Sanitizer")
    message(FATAL_ERROR "screens --save ${save}: exit ${status}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
