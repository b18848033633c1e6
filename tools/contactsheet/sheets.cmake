# Runs contactsheet on every atlas of the art list (called by the contact_sheets target).
file(STRINGS ${LIST} lines REGEX "^[^#]")
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(line ${lines})
  separate_arguments(parts UNIX_COMMAND "${line}")
  list(GET parts 1 json)
  string(REPLACE "/" "_" flat "${json}")
  string(REGEX REPLACE "\\.json$" ".png" flat "${flat}")
  execute_process(COMMAND ${TOOL} ${RES_DIR}/${json} ${OUT_DIR}/${flat} --zoom 2
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "contactsheet failed on ${json}")
  endif()
endforeach()
