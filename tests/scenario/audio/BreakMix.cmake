# Runs the break with the disk audio driver, then checks the mix file.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} ${OUT}/mix.raw)
# The break's contacts come within the first 250 frames.
execute_process(COMMAND ${EXE} --headless --frames 250 --seed 3 --script ${SCRIPT} --out ${OUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "break run failed (${rc})\n${out}\n${err}")
endif()
execute_process(COMMAND ${PEAK} ${OUT}/mix.raw --below -0.5 --above -30 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the break's mix is out of bounds (see above)")
endif()
