# Makes a delay-import library: the functions of a system DLL bound on their
# first call instead of at start. Run as a script:
#   cmake -DNM=... -DDLLTOOL=... -DIMPORT_LIB=libuser32.a -DDLL=user32.dll
#         -DOUT=libuser32_delay.a -P delay-import.cmake
# The exports are those that the toolchain's import library names.
execute_process(COMMAND ${NM} ${IMPORT_LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list ${IMPORT_LIB}")
endif()
string(REGEX MATCHALL "[^\n]* I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
set(names "")
foreach(line ${imports})
  string(REGEX REPLACE ".* I __imp_" "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(REMOVE_DUPLICATES names)
list(JOIN names "\n" exports)
set(def "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUT}.def "${def}")
execute_process(COMMAND ${DLLTOOL} --input-def ${OUT}.def --output-delaylib ${OUT} --dllname ${DLL}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dlltool could not make ${OUT}")
endif()
