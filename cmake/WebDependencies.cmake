# The web build's outside libraries: static wasm builds from scripts/web-deps.sh,
# installed into one prefix (KAELUN_WEB_PREFIX), wrapped in the same interface targets
# the desktop build uses, so the modules do not know which build they are in.
if(NOT KAELUN_WEB_PREFIX OR NOT EXISTS "${KAELUN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KAELUN_WEB_PREFIX must name the prefix scripts/web-deps.sh prints")
endif()

# The page runs on one thread; nothing in the game starts another.
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(pugixml_lib INTERFACE)
target_include_directories(pugixml_lib SYSTEM INTERFACE "${KAELUN_WEB_PREFIX}/include")
target_link_libraries(pugixml_lib INTERFACE "${KAELUN_WEB_PREFIX}/lib/libpugixml.a")

# Link order matters for static archives: the companions before FreeType and SDL2.
add_library(sdl_libs INTERFACE)
target_include_directories(sdl_libs SYSTEM INTERFACE "${KAELUN_WEB_PREFIX}/include/SDL2"
                           "${KAELUN_WEB_PREFIX}/include")
foreach(lib SDL2_image SDL2_ttf freetype SDL2_mixer SDL2)
  target_link_libraries(sdl_libs INTERFACE "${KAELUN_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()

add_library(sqlite_lib INTERFACE)
target_include_directories(sqlite_lib SYSTEM INTERFACE "${KAELUN_WEB_PREFIX}/include")
target_link_libraries(sqlite_lib INTERFACE "${KAELUN_WEB_PREFIX}/lib/libsqlite3.a")

add_library(zlib_lib INTERFACE)
target_include_directories(zlib_lib SYSTEM INTERFACE "${KAELUN_WEB_PREFIX}/include")
target_link_libraries(zlib_lib INTERFACE "${KAELUN_WEB_PREFIX}/lib/libz.a")

# The game's folder libraries link as one group; wasm-ld, like lld, searches archives
# in any order, so the group only needs a spelling CMake accepts for this toolchain.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
