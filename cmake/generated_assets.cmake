# Assets the game makes at build time (sounds, video clips) rather than keeping binaries in git.
# ta_generated_assets(TARGET tgt TOOL exe FOLDER dir EXTENSION ext NAMES a b ... FOR lib COMMENT text)
# runs TOOL with the folder under the build's assets once its outputs are out of date, and makes
# FOR wait for them, so whatever links FOR finds its files.
function(ta_generated_assets)
  cmake_parse_arguments(ARG "" "TARGET;TOOL;FOLDER;EXTENSION;FOR;COMMENT" "NAMES" ${ARGN})
  set(files)
  foreach(name ${ARG_NAMES})
    list(APPEND files ${TA_BUILD_ASSETS}/${ARG_FOLDER}/${name}.${ARG_EXTENSION})
  endforeach()
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${ARG_TOOL} ${TA_BUILD_ASSETS}/${ARG_FOLDER}
    DEPENDS ${ARG_TOOL}
    COMMENT "${ARG_COMMENT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${files})
  add_dependencies(${ARG_FOR} ${ARG_TARGET})
endfunction()
