# Runs the desktop player on a touch script and checks its journal: the scenes that became
# the running one, in order, must be exactly SCENES; when CLICKS is given, the button click
# must have sounded that many times.
#   cmake -DPLAYER=... -DSTART=... -DSTAGE=... -DSCRIPT=... -DJOURNAL=... -DSCENES=A,B [-DCLICKS=n] -P PlayerScript.cmake
file(REMOVE "${JOURNAL}")
execute_process(
  COMMAND "${PLAYER}" --offline --size 768x1024 --scene "${START}" --stage "${STAGE}" --script "${SCRIPT}" --journal "${JOURNAL}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the player exited with ${rc}")
endif()
file(STRINGS "${JOURNAL}" scene_lines REGEX "\"kind\":\"scene\"")
set(scenes "")
foreach(line IN LISTS scene_lines)
  string(REGEX REPLACE ".*\"name\":\"([^\"]*)\".*" "\\1" name "${line}")
  list(APPEND scenes "${name}")
endforeach()
string(REPLACE "," ";" expected "${SCENES}")
if(NOT scenes STREQUAL expected)
  message(FATAL_ERROR "scenes in the journal: '${scenes}', expected '${SCENES}'")
endif()
if(DEFINED CLICKS)
  file(STRINGS "${JOURNAL}" clicks REGEX "\"action\":\"play\",\"file\":\"Sounds/SFX/Click.wav\"")
  list(LENGTH clicks count)
  if(NOT count EQUAL CLICKS)
    message(FATAL_ERROR "${count} clicks in the journal, expected ${CLICKS}")
  endif()
endif()
