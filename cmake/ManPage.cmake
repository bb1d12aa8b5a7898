# Makes a program's manual page with help2man (cmake -P):
#   -DPROGRAM=path -DHELP2MAN=path -DOUTPUT=file.1
# The one-line summary that --help prints after its usage line becomes the
# page's NAME line.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
string(REGEX MATCH "^Usage:[^\n]*\n\n([^\n]*)" _ "${help}")
string(REGEX REPLACE "\\.$" "" summary "${CMAKE_MATCH_1}")
execute_process(COMMAND ${HELP2MAN} --no-info --section=1 --source=FLOWBENCH "--name=${summary}"
                        --output=${OUTPUT} ${PROGRAM} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${PROGRAM}")
endif()
