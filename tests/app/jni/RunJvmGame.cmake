# Runs the JVM game test and checks its whole output: the Java side's verdict, and the
# message boxes the library printed (the library's own output reaches the stream only at
# exit, after Java's, so the lines are looked for anywhere in it).
# -DJAVA= -DCLASSES= -DLIBRARY= [-DPRELOAD= -DASAN_OPTIONS=]
set(command "${JAVA}" -Xcheck:jni -cp "${CLASSES}" org.brimble.gametest.Main "${LIBRARY}")
if(PRELOAD)
  # Only the JVM gets the sanitizer's runtime, not this script's own process.
  set(command "${CMAKE_COMMAND}" -E env "LD_PRELOAD=${PRELOAD}" "ASAN_OPTIONS=${ASAN_OPTIONS}" ${command})
endif()
execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
message("${all}")

set(problems "")
if(NOT rc EQUAL 0)
  string(APPEND problems "the JVM exited with ${rc}\n")
endif()
foreach(wanted
    "JVM game library: all checks passed"
    "MessageBox: Title: Text\n"
    "MessageBox: Title 😀: Smile 😀 café\n"
    "brimble: the writable folder must be a full path: relative/files\n"
    "brimble: the font fonts/NoSuchFont.ttf cannot be loaded; labels keep the default font\n"
    "brimble: nativeConfigure after the game started is ignored\n"
    "brimble: the certificate folder must be a full path: relative/certs\n"
    "brimble: the certificate folder is not a folder: /no/such/certificate/folder\n")
  string(FIND "${all}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND problems "missing from the output: ${wanted}\n")
  endif()
endforeach()
# At load the library names, once each, the host's classes and methods it lacks: this
# host has no GameHost class and only some of AdsHandler's methods.
foreach(missing
    "Host: no Java class org/brimble/game/GameHost\n"
    "Host: no Java method AdsHandler.adcolonyInitialize (Ljava/lang/String;)V\n")
  string(REPLACE "${missing}" "" without "${all}")
  string(LENGTH "${all}" all_length)
  string(LENGTH "${without}" without_length)
  string(LENGTH "${missing}" missing_length)
  math(EXPR count "(${all_length} - ${without_length}) / ${missing_length}")
  if(NOT count EQUAL 1)
    string(APPEND problems "named ${count} times, not once: ${missing}")
  endif()
endforeach()
# Each refused folder is one line that does not repeat the folder's name.
foreach(wanted_count "a name too long for a path\n=2" "a NUL inside the name\n=1")
  string(REPLACE "=" ";" wanted_count "${wanted_count}")
  list(GET wanted_count 0 reason)
  list(GET wanted_count 1 count)
  string(REGEX MATCHALL "brimble: the writable folder cannot be used: ${reason}" seen "${all}")
  list(LENGTH seen seen_count)
  if(NOT seen_count EQUAL count)
    string(APPEND problems "the refusal '${reason}' was said ${seen_count} times, not ${count}\n")
  endif()
endforeach()
foreach(unwanted "fffff" "/d/d/d/d" "WARNING" "FATAL" "FAILED" "Only a message" "Only a title" "MessageBox: : ")
  string(FIND "${all}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "in the output: ${unwanted}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
