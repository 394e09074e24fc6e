# The demonstration library in the runtime folders, built from this
# repository's sources with the built assembler:
#   Files/Source/*.ASM  -> Files/Cards/NAME.CBN (a self-loading deck), or
#                          Files/Tapes/NAME.BIN (a self-loading tape) for
#                          the programs listed in ORVIX_TAPE_DEMOS;
#                          the listing NAME.LST beside the runtime copy of
#                          the source
#   Files/Source/*.ASM, *.INC, *.expected -> Files/Source/ (to read and
#                          assemble again)
#   Files/Scripts/*.EC7 -> Files/Scripts/
# and the empty Output folder. Nothing generated is kept in the source tree.
if(NOT TARGET orvix-asm)
  return()
endif()

# The programs that load from tape (Load Tape on drive A1) rather than cards.
set(ORVIX_TAPE_DEMOS PIDIGITS)

set(ORVIX_DEMO_SOURCE_DIR ${CMAKE_SOURCE_DIR}/Files/Source)
file(GLOB ORVIX_DEMO_PROGRAMS CONFIGURE_DEPENDS ${ORVIX_DEMO_SOURCE_DIR}/*.ASM)
file(GLOB ORVIX_DEMO_INCLUDES CONFIGURE_DEPENDS ${ORVIX_DEMO_SOURCE_DIR}/*.INC)
file(GLOB ORVIX_DEMO_TEXTS CONFIGURE_DEPENDS ${ORVIX_DEMO_SOURCE_DIR}/*.ASM ${ORVIX_DEMO_SOURCE_DIR}/*.INC
     ${ORVIX_DEMO_SOURCE_DIR}/*.expected)
file(GLOB ORVIX_DEMO_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Files/Scripts/*.EC7)

set(ORVIX_DEMO_OUTPUTS)
foreach(dir Files/Cards Files/Tapes Files/Scripts Files/Source Output)
  file(MAKE_DIRECTORY ${ORVIX_RUNTIME_DIR}/${dir})
endforeach()

# Copies a file of the library into a runtime folder at build time.
function(orvix_runtime_copy file folder)
  get_filename_component(name ${file} NAME)
  set(copy ${ORVIX_RUNTIME_DIR}/${folder}/${name})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${copy}
    DEPENDS ${file}
    COMMENT "Copying ${name} to ${folder}" VERBATIM)
  set(ORVIX_DEMO_OUTPUTS ${ORVIX_DEMO_OUTPUTS} ${copy} PARENT_SCOPE)
endfunction()

# The sources first: the programs are assembled from the runtime copies, so
# that their INCLUDEs are found beside them there as here.
foreach(text ${ORVIX_DEMO_TEXTS})
  orvix_runtime_copy(${text} Files/Source)
endforeach()

set(ORVIX_DEMO_INCLUDE_COPIES)
foreach(inc ${ORVIX_DEMO_INCLUDES})
  get_filename_component(name ${inc} NAME)
  list(APPEND ORVIX_DEMO_INCLUDE_COPIES ${ORVIX_RUNTIME_DIR}/Files/Source/${name})
endforeach()

foreach(program ${ORVIX_DEMO_PROGRAMS})
  get_filename_component(name ${program} NAME_WE)
  set(source ${ORVIX_RUNTIME_DIR}/Files/Source/${name}.ASM)
  if(name IN_LIST ORVIX_TAPE_DEMOS)
    set(kind -t)
    set(image ${ORVIX_RUNTIME_DIR}/Files/Tapes/${name}.BIN)
  else()
    set(kind -o)
    set(image ${ORVIX_RUNTIME_DIR}/Files/Cards/${name}.CBN)
  endif()
  get_filename_component(image_dir ${image} DIRECTORY)
  add_custom_command(OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${image_dir}
    COMMAND $<TARGET_FILE:orvix-asm> ${kind} ${image} -l ${ORVIX_RUNTIME_DIR}/Files/Source/${name}.LST ${source}
    DEPENDS orvix-asm ${source} ${ORVIX_DEMO_INCLUDE_COPIES}
    COMMENT "Assembling ${name}" VERBATIM)
  list(APPEND ORVIX_DEMO_OUTPUTS ${image})
endforeach()

foreach(script ${ORVIX_DEMO_SCRIPTS})
  orvix_runtime_copy(${script} Files/Scripts)
endforeach()

add_custom_target(demo_library ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVIX_RUNTIME_DIR}/Output
  DEPENDS ${ORVIX_DEMO_OUTPUTS})
