# cmake -DABC2MIDI=... -DSOURCE=piece.abc -DOUTPUT=piece.MID -P abc_to_midi.cmake
# abc2midi exits with 0 even when it reports errors or bars of the wrong
# length, so its messages decide: any error or warning fails the build and
# leaves no MIDI file behind.
execute_process(
  COMMAND ${ABC2MIDI} ${SOURCE} -o ${OUTPUT} -silent
  OUTPUT_VARIABLE messages
  ERROR_VARIABLE messages
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR messages MATCHES "Error|Warning")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "abc2midi ${SOURCE}:\n${messages}")
endif()
