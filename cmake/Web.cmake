# The kaelun target as a web page: kaelun.js + kaelun.wasm + kaelun.data (the assets,
# preloaded into the in-memory file system at /assets) beside the page from
# engine/platform/web/shell, in one folder holding nothing else, ready to host.
set(KAELUN_WEB_SHELL ${CMAKE_SOURCE_DIR}/engine/platform/web/shell)
set(KAELUN_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the web page's files go")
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
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  # The page's "save recording" reads a --record session's text through this.
  -sEXPORTED_FUNCTIONS=_main,_kaelun_recording_text
  "@${CMAKE_BINARY_DIR}/kaelun-audio-link.rsp"
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set_target_properties(kaelun PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out})
# A change to an asset must re-pack the data file.
file(GLOB_RECURSE kaelun_web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET kaelun APPEND PROPERTY LINK_DEPENDS ${kaelun_web_assets})

file(GLOB kaelun_web_shell_files CONFIGURE_DEPENDS ${KAELUN_WEB_SHELL}/*)
set(kaelun_web_page_files)
foreach(f IN LISTS kaelun_web_shell_files)
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${out}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND kaelun_web_page_files ${out}/${name})
endforeach()
# The page's icon is the desktop one the asset tools draw, not a copy kept here.
set(kaelun_web_icon ${CMAKE_SOURCE_DIR}/packaging/linux/icons/kaelun-256.png)
add_custom_command(OUTPUT ${out}/icon.png
                   COMMAND ${CMAKE_COMMAND} -E copy ${kaelun_web_icon} ${out}/icon.png
                   DEPENDS ${kaelun_web_icon} VERBATIM)
list(APPEND kaelun_web_page_files ${out}/icon.png)
add_custom_target(kaelun_web_page ALL DEPENDS ${kaelun_web_page_files})
add_dependencies(kaelun kaelun_web_page)

# Emscripten's JavaScript optimiser needs the acorn module, which Debian keeps here.
set_property(TARGET kaelun PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
