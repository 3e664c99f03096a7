# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: beyond CPack's
# plain strip, removes the compilers' notes as Debian's dh_strip does.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_CORVELLE_BINDIR}/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND ${CPACK_CORVELLE_STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded ${program}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot strip ${program}")
  endif()
endforeach()
