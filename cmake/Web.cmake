# The browser build (Emscripten): the libraries come from the prefix that scripts/web/deps built
# from Debian's source packages (TESSA_WEB_PREFIX), under the target names the desktop's
# find_package and pkg-config give, so the folders' libraries link the same way.
set(TESSA_WEB_PREFIX "" CACHE PATH "Prefix of the browser build's libraries (scripts/web/deps)")
if(NOT EXISTS "${TESSA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TESSA_WEB_PREFIX does not hold the web libraries: run `make web`")
endif()
set(web_include ${TESSA_WEB_PREFIX}/include)
set(web_lib ${TESSA_WEB_PREFIX}/lib)

function(tessa_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs ${web_lib}/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

tessa_web_target(PkgConfig::SDL2 SDL2_ttf SDL2_image SDL2_mixer SDL2 harfbuzz freetype png16 z)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_include}/SDL2)
tessa_web_target(PkgConfig::SODIUM sodium)
tessa_web_target(SQLite::SQLite3 sqlite3)
tessa_web_target(fmt::fmt fmt)
tessa_web_target(polyclipping polyclipping)
set_property(TARGET polyclipping APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${web_include}/polyclipping)
tessa_web_target(nlohmann_json::nlohmann_json)
tessa_web_target(glm::glm)
tessa_web_target(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions are part of the game's error handling (a frame's exception is logged and the
# next frame runs), so catching stays on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-Wno-deprecated-experimental-coroutine)
