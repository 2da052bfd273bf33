# The page of the browser build: tessa.html with its script, module and the packed assets.
set_target_properties(tessa PROPERTIES SUFFIX ".html")
target_link_options(tessa PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  # SDL's audio calls back through dynCall; a file keeps the name's "$" from the build tools.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TESSA_FONT_DIR}@/assets/fonts")
set_property(TARGET tessa APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
add_custom_command(TARGET tessa POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/tessa-page.js ${CMAKE_BINARY_DIR}/tessa-page.js)
set_property(TARGET tessa APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/tessa-page.js)
