# Writes OUTPUT (a gzipped manual page) from the --help text of PROGRAM through GENERATOR.
# Usage: cmake -DPROGRAM=... -DGENERATOR=... -DNAME=... -DVERSION=... -DOUTPUT=....1.gz -P ManPage.cmake
get_filename_component(page "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
execute_process(COMMAND "${PROGRAM}" --help
                COMMAND "${GENERATOR}" "${NAME}" "${VERSION}"
                OUTPUT_FILE "${folder}/${page}"
                RESULTS_VARIABLE results)
foreach(result IN LISTS results)
  if(NOT result EQUAL 0)
    file(REMOVE "${folder}/${page}")
    message(FATAL_ERROR "the manual page of ${NAME} could not be made (${results})")
  endif()
endforeach()
# -n: no name or time stamp inside, so that the same page gives the same bytes.
execute_process(COMMAND gzip -9nf "${folder}/${page}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${folder}/${page}")
endif()
