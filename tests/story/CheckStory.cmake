# Runs `brimble --story` and reads its journal: the scenes in the story's order, the
# progress stage at each visit of the map, the analytics screens in order, and the events
# of the promotion, the main menu and the dress-up (the chosen dress and hair style).
file(REMOVE ${JOURNAL})
execute_process(COMMAND ${PLAYER} --story --headless --offline --size ${SIZE} --gender ${GENDER} --journal ${JOURNAL}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the story failed (${rc}):\n${out}\n${err}")
endif()
# Brackets and semicolons would upset CMake's lists: arrays become parentheses first.
file(READ ${JOURNAL} text)
string(REPLACE ";" "," text "${text}")
string(REPLACE "[" "(" text "${text}")
string(REPLACE "]" ")" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(scenes "")
set(map_stages "")
set(screens "")
set(events "")
set(last_scene "")
foreach(line IN LISTS lines)
  if(line MATCHES "\"kind\":\"scene\",\"name\":\"([A-Za-z0-9]+)\"")
    set(last_scene ${CMAKE_MATCH_1})
    list(APPEND scenes ${last_scene})
  elseif(line MATCHES "\"kind\":\"stage\",\"stage\":([0-9]+)" AND last_scene STREQUAL "MapScene")
    list(APPEND map_stages ${CMAKE_MATCH_1})
  elseif(line MATCHES "\"method\":\"GASendScreenMeasure\".*\"args\":\\(\"([^\"]*)\"\\)")
    list(APPEND screens "${CMAKE_MATCH_1}")
  elseif(line MATCHES "\"method\":\"GASendEvent\".*\"args\":\\(\"([^\"]*)\",\"([^\"]*)\",\"([^\"]*)\"\\)")
    list(APPEND events "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}/${CMAKE_MATCH_3}")
  endif()
endforeach()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n  got      ${actual}\n  expected ${expected}")
  endif()
endfunction()

# Each care scene reached its next button: the scene after it is running.
expect("scenes" "${scenes}"
  "LoadingScene;PlayGameScene;MainMenuScene;MapScene;FoodScene;Scene911;MapScene;GeneralCheckupScene;MapScene;PushBreatheScene;MapScene;BabyScene;MapScene;DiaperScene;DressUpScene;MapScene")
expect("stage at each map visit" "${map_stages}" "1;2;3;4;5;1")
# Offline, the loading screen builds the promotion three times in the frame it moves on
# (before starting the service, on the cached answer that comes within that call, and
# after it); the last one is shown, and each build reports its screen.
expect("analytics screens" "${screens}"
  "Home Screen;CrossPromoX Scene;CrossPromoX Scene;CrossPromoX Scene;MapScene;Home Screen;Scene 911 Screen;MapScene;General Checkup Screen;MapScene;Push Breathe Screen;MapScene;Baby Screen;MapScene;MapScene;MapScene")
if(GENDER STREQUAL "boy")
  set(hair HairBoy)
else()
  set(hair HairGirl)
endif()
foreach(event "CrossPromoX/Scene>PlayNow/Clicked" "Game_Play/Button/Play" "DailyBonus/TypeUsed/Dress"
              "DailyBonus/TypeUsed/${hair}")
  list(FIND events "${event}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no analytics event ${event} in: ${events}")
  endif()
endforeach()
list(FIND events "DailyBonus/TypeUsed/Dress" dress)
list(FIND events "DailyBonus/TypeUsed/${hair}" hair_at)
if(hair_at LESS dress)
  message(FATAL_ERROR "the hair style came before the dress: ${events}")
endif()
