# A long run of random input: the player must finish every event (no crash, no early end
# of the game) with no sanitizer report on its error stream.
file(REMOVE ${JOURNAL})
execute_process(COMMAND ${PLAYER} --monkey ${EVENTS} --seed ${SEED} --headless --journal ${JOURNAL}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "the monkey run failed (${rc}):\n${err}")
endif()
file(STRINGS ${JOURNAL} ends REGEX "\"kind\":\"story\"")
if(NOT ends MATCHES "\"${EVENTS} monkey events")
  message(FATAL_ERROR "the monkey did not play all ${EVENTS} events: ${ends}")
endif()
