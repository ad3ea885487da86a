# Runs tools/sounds/listing.py --check on lib/sounds and compares its output
# with the committed lib/sounds/LISTING.txt.
execute_process(COMMAND /usr/bin/python3 -c "import numpy, scipy" RESULT_VARIABLE have_py
                OUTPUT_QUIET ERROR_QUIET)
if(NOT OGGDEC OR NOT have_py EQUAL 0)
  message("sound tools missing (oggdec, python3-numpy, python3-scipy): skipped")
  return()
endif()
execute_process(COMMAND /usr/bin/python3 ${ROOT}/tools/sounds/listing.py --check ${ROOT}/lib/sounds
                RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE err)
message("${text}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
file(READ ${ROOT}/lib/sounds/LISTING.txt committed)
if(NOT text STREQUAL committed)
  message(FATAL_ERROR "lib/sounds/LISTING.txt is out of date: regenerate with tools/sounds/make_sounds.py")
endif()
