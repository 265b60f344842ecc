# The kaelun target as a web page: kaelun.js + kaelun.wasm + kaelun.data (the assets,
# preloaded into the in-memory file system at /assets) beside the page from
# engine/platform/web/shell and its icons, in one folder holding nothing else, ready to
# host. The link writes into a folder of its own; publish_page.py then names each file
# by its contents and writes the service worker's list (the hosting folder's files).
set(KAELUN_WEB_SHELL ${CMAKE_SOURCE_DIR}/engine/platform/web/shell)
set(KAELUN_WEB_ICONS ${CMAKE_SOURCE_DIR}/engine/platform/web/icons)
set(KAELUN_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the web page's files go")
set(KAELUN_WEB_LINK_DIR ${CMAKE_BINARY_DIR}/page-link)
set(out ${KAELUN_WEB_OUTPUT_DIR})

# The armature parser stops at the first fault by throwing inside itself; the web's
# default is to abort on any throw, so that one module keeps real exceptions.
target_compile_options(engine_armature PRIVATE -fexceptions)

# SDL's web audio needs these two helpers, which Emscripten adds by itself only for its
# own SDL port. Their names start with '$', which the generated build files would mangle
# on a command line, so they go through a response file.
file(WRITE ${CMAKE_BINARY_DIR}/kaelun-audio-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

target_link_options(kaelun PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  # The page calls main itself (callMain) to hear how a run that stopped at its start
  # came back.
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall,callMain,ENV
  # The page's "save recording" reads a --record session's text; the others are the
  # page's hooks (engine/platform/web/WebHost.h).
  -sEXPORTED_FUNCTIONS=_main,_kaelun_recording_text,_kaelun_saves_not_kept,_kaelun_page_covered,_kaelun_frames,_kaelun_set_smallest_text,_kaelun_screen_layout
  "@${CMAKE_BINARY_DIR}/kaelun-audio-link.rsp"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The level folders shipped with the page, for ?level=NAME.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/examples/levels@/levels")
set_target_properties(kaelun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KAELUN_WEB_LINK_DIR})
# A change to an asset must re-pack the data file.
file(GLOB_RECURSE kaelun_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/examples/levels/*)
set_property(TARGET kaelun APPEND PROPERTY LINK_DEPENDS ${kaelun_web_assets})

file(GLOB kaelun_web_page_sources CONFIGURE_DEPENDS ${KAELUN_WEB_SHELL}/* ${KAELUN_WEB_ICONS}/*)
find_program(KAELUN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(OUTPUT ${out}/index.html ${out}/sw.js
                   COMMAND ${KAELUN_PYTHON3} ${CMAKE_SOURCE_DIR}/engine/platform/web/publish_page.py
                           --game ${KAELUN_WEB_LINK_DIR} --shell ${KAELUN_WEB_SHELL}
                           --icons ${KAELUN_WEB_ICONS} --out ${out}
                   DEPENDS kaelun $<TARGET_FILE:kaelun> ${kaelun_web_page_sources}
                           ${CMAKE_SOURCE_DIR}/engine/platform/web/publish_page.py
                   VERBATIM)
add_custom_target(kaelun_web_page ALL DEPENDS ${out}/index.html)

# Emscripten's JavaScript optimiser needs the acorn module, which Debian keeps here.
set_property(TARGET kaelun PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
