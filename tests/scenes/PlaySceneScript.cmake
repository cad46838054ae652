# Plays a touch script in the desktop player and checks from its journal that the scene
# started and that the scene after it became the running one, in that order.
# Inputs: PLAYER, SCENE, NEXT, SCRIPT, JOURNAL.
file(REMOVE "${JOURNAL}")
execute_process(
  COMMAND "${PLAYER}" --scene "${SCENE}" --stage 5 --script "${SCRIPT}" --journal "${JOURNAL}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player exited with ${result}")
endif()
file(STRINGS "${JOURNAL}" scenes REGEX "\"kind\":\"scene\"")
set(expected "\"name\":\"${SCENE}\"" "\"name\":\"${NEXT}\"")
list(LENGTH expected total)
set(step 0)
foreach(line IN LISTS scenes)
  if(step LESS total)
    list(GET expected ${step} want)
    string(FIND "${line}" "${want}" at)
    if(NOT at EQUAL -1)
      math(EXPR step "${step} + 1")
    endif()
  endif()
endforeach()
if(NOT step EQUAL total)
  message(FATAL_ERROR "expected ${SCENE} then ${NEXT} in the journal; scene lines:\n${scenes}")
endif()
