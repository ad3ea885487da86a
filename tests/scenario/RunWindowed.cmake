# Runs an edition in a real window (SDL's X11 driver on a virtual X screen of
# 1920x1080, no window manager) and checks the sizes the game says its window
# had: the "window: ..." trace lines, in order. Variables:
#   EXE, ARGS (|-list), OUT (folder, emptied first), XVFB_RUN
#   EXPECT (|-list): the window lines, exactly
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" EXPECT "${EXPECT}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} x11)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_DATA_HOME} ${OUT}/data)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${EXE} ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${out}\n${err}")
endif()
string(REGEX MATCHALL "window: [^\n]*" got "${err}")
if(NOT "${got}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "window lines: '${got}', expected '${EXPECT}'\n${err}")
endif()
message(STATUS "window lines: ${got}")
