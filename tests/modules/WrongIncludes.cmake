# Builds a small tree with the real rules and a few wrong includes, runs the include check over it
# and expects it to fail naming each of them, and nothing else.
file(REMOVE_RECURSE ${WORK})
configure_file(${RULES} ${WORK}/cmake/include-rules.txt COPYONLY)
file(WRITE ${WORK}/game/craft/Gun.cpp "#include \"game/craft/Gun.h\"\n#include \"game/enemy/Enemy.h\"\n")
file(WRITE ${WORK}/game/craft/Gun.h "#include \"game/combat/PlayerCraft.h\"\n#include \"game/support/Random.h\"\n")
file(WRITE ${WORK}/game/props/Prop.cpp "#include \"game/app/FlightDemo.h\"\n")
file(WRITE ${WORK}/engine/scene/Node.h "#include \"engine/core/Ref.h\"\n#include \"game/data/GameConfigData.h\"\n")
file(WRITE ${WORK}/engine/desktop/Window.h "#include <SDL.h>\n")
file(WRITE ${WORK}/engine/desktop/Window.cpp "#include <SDL.h>\n")
file(WRITE ${WORK}/game/battle/NewGame.cpp "#include \"game/craft/Gun.h\"\n#include \"game/enemy/Enemy.h\"\n")
file(WRITE ${WORK}/tools/newtool/main.cpp "int main() {}\n")

execute_process(COMMAND ${PYTHON} ${CHECK} --root ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the include check answered ${status} for a tree with wrong includes; expected 1")
endif()
foreach(expected
    "game/craft/Gun.cpp:2: includes \"game/enemy/Enemy.h\", but game/craft may include only"
    "game/props/Prop.cpp:1: includes \"game/app/FlightDemo.h\", but game/props may include only"
    "engine/scene/Node.h:2: includes \"game/data/GameConfigData.h\", but engine/scene may include only"
    "engine/desktop/Window.h:1: includes <SDL.h>, which only"
    "tools/newtool/main.cpp: no rule in cmake/include-rules.txt covers this file"
    "include rules: 5 broken")
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the include check did not say: ${expected}")
  endif()
endforeach()

# The rules themselves must point one way: a line that lets the data store include the craft,
# which may include the data store, is refused before any file is read.
file(READ ${RULES} rules)
string(REPLACE "game/data:             engine/core engine/platform @support"
               "game/data:             engine/core engine/platform @support game/craft" rules "${rules}")
file(WRITE ${WORK}/cmake/include-rules.txt "${rules}")
execute_process(COMMAND ${PYTHON} ${CHECK} --root ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
string(FIND "${out}${err}" "the rules let folders include each other: game/data -> game/craft -> game/data" at)
if(NOT status EQUAL 2 OR at EQUAL -1)
  message(FATAL_ERROR "the include check took rules with a cycle (answered ${status})")
endif()
