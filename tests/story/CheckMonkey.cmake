# A long run of random input: the player must finish every event (no crash, no early end
# of the game) with no sanitizer report on its error stream.
file(REMOVE ${JOURNAL})
execute_process(COMMAND ${PLAYER} --monkey ${EVENTS} --seed ${SEED} --headless --offline --journal ${JOURNAL}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "the monkey run failed (${rc}):\n${err}")
endif()
file(STRINGS ${JOURNAL} ends REGEX "\"kind\":\"story\"")
if(NOT ends MATCHES "\"${EVENTS} monkey events")
  message(FATAL_ERROR "the monkey did not play all ${EVENTS} events: ${ends}")
endif()

# Every return to the map leaves the same engine objects alive, beyond the pictures the
# texture cache holds for the running scene: scenes, their nodes and actions die with them. The first
# visit may still hold a little of the launch (the promotion's lists); from the second on
# the count is one steady value, and never above the first. Visits while an HTTP transfer
# is in flight are passed over: a transfer holds its request until its answer, whose
# moment is the network's, not the virtual clock's.
file(STRINGS ${JOURNAL} lines REGEX "\"kind\":\"(scene|objects)\"")
set(scene "")
set(first "")
set(steady "")
set(visits 0)
foreach(line IN LISTS lines)
  if(line MATCHES "\"kind\":\"scene\",\"name\":\"([A-Za-z0-9]+)\"")
    set(scene ${CMAKE_MATCH_1})
  elseif(scene STREQUAL "MapScene" AND line MATCHES "\"live\":([0-9]+),\"textures\":([0-9]+),\"transfers\":0")
    math(EXPR others "${CMAKE_MATCH_1} - ${CMAKE_MATCH_2}")
    math(EXPR visits "${visits} + 1")
    if(first STREQUAL "")
      set(first ${others})
    elseif(others GREATER first)
      message(FATAL_ERROR "map visit ${visits}: ${others} objects besides cached pictures, more than the first visit's ${first}")
    elseif(steady STREQUAL "")
      set(steady ${others})
    elseif(NOT others EQUAL steady)
      message(FATAL_ERROR "map visit ${visits}: ${others} objects besides cached pictures, earlier visits had ${steady}")
    endif()
  endif()
endforeach()
if(visits LESS 3)
  message(FATAL_ERROR "the monkey came back to the map only ${visits} time(s)")
endif()
message(STATUS "${visits} map visits: ${first} objects besides cached pictures at the first, ${steady} at every later one")
