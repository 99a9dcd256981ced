# The web build (emcmake): libraries from RUNCHASE_WEB_PREFIX (tools/build-web.sh builds them
# from Debian's sources), the resources from RUNCHASE_WEB_RESOURCES (made by the art and sound
# tools on the host, then packed by the same script), and the page written to RUNCHASE_WEB_OUT.
set(RUNCHASE_WEB_PREFIX "" CACHE PATH "Where the web libraries are installed")
set(RUNCHASE_WEB_RESOURCES "" CACHE PATH "The resources to pack into the page's data")
set(RUNCHASE_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page and its files are written")
if(NOT IS_DIRECTORY "${RUNCHASE_WEB_PREFIX}" OR NOT IS_DIRECTORY "${RUNCHASE_WEB_RESOURCES}")
  message(FATAL_ERROR "the web build needs RUNCHASE_WEB_PREFIX and RUNCHASE_WEB_RESOURCES: run tools/build-web.sh")
endif()
# Only the web libraries' pkg-config files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${RUNCHASE_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${RUNCHASE_WEB_PREFIX})
set(RUNCHASE_RESOURCES_DIR ${RUNCHASE_WEB_RESOURCES})
# Sequences hand over from one coroutine to the next by a tail call (symmetric transfer), which
# WebAssembly has as its own feature. Emscripten's libc++ still has coroutines as experimental.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
# What that libc++ lacks besides (floating point from_chars), for C++ files only.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/LibcxxCompat.h>")
add_link_options(-mtail-call)
# The native build makes these; here they are already made.
add_custom_target(rc_pictures)
add_custom_target(rc_resources)

# Once every folder is read: the page around the game's binary.
function(rc_web_page)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(runchase PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${RUNCHASE_WEB_OUT})
  # The resources in the .data file at /resources; no HTML minifier (Debian's emscripten would call an htmlmin that is not installed). SDL's audio
  # calls two functions of emscripten's JavaScript library that are only brought in when named
  # (library-funcs.json). runchase_back is the page's back button, runchase_stored the
  # browser store's answer for a save.
  target_link_options(runchase PRIVATE
    --shell-file ${web}/shell.html --pre-js ${web}/pre.js --js-library ${web}/share.js
    "SHELL:--preload-file ${RUNCHASE_WEB_RESOURCES}@/resources"
    "SHELL:--exclude-file *.packed"
    -sMINIFY_HTML=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=[ccall] -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json
    -sEXPORTED_FUNCTIONS=[_main,_runchase_back,_runchase_stored,_runchase_away,_runchase_again,_runchase_insets])
  # The link writes the .data file too: a repacking (tools/build-web.sh rewrites .packed) links again.
  set_property(TARGET runchase APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js ${web}/library-funcs.json
               ${web}/share.js ${RUNCHASE_WEB_RESOURCES}/.packed)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL rc_web_page)
