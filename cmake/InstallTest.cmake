# CTest: installs the build into a fresh prefix and runs the installed binary from a folder that
# is neither the build nor the source tree; it must find its assets at ../share/tessa.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -P InstallTest.cmake
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "install failed (${code})")
endif()

function(run_installed)
  execute_process(COMMAND ${PREFIX}/bin/tessa ${ARGN} WORKING_DIRECTORY ${PREFIX}/elsewhere
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "tessa ${ARGN}: exit ${code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_installed(--version)
if(NOT out STREQUAL "tessa ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}'")
endif()
run_installed(--check-assets)
if(NOT out MATCHES "assets OK: \"${PREFIX}/share/tessa\"")
  message(FATAL_ERROR "the installed binary used other assets: ${out}")
endif()
run_installed(--headless --quiet --frames 10 --screenshot shot.png --data-dir data)
if(NOT EXISTS ${PREFIX}/elsewhere/shot.png)
  message(FATAL_ERROR "no screenshot from the installed binary")
endif()
foreach(file share/applications/tessa.desktop share/icons/hicolor/256x256/apps/tessa.png
             share/tessa/fonts/Comfortaa-Regular.ttf)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
