# Every outside library the project links, found once and wrapped in a plain
# interface target so modules name what they need and nothing else.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
add_library(pugixml_lib INTERFACE)
target_link_libraries(pugixml_lib INTERFACE PkgConfig::PUGIXML)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
add_library(sdl_libs INTERFACE)
target_link_libraries(sdl_libs INTERFACE PkgConfig::SDL2)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(sqlite_lib INTERFACE)
target_link_libraries(sqlite_lib INTERFACE PkgConfig::SQLITE3)

find_package(ZLIB REQUIRED)
add_library(zlib_lib INTERFACE)
target_link_libraries(zlib_lib INTERFACE ZLIB::ZLIB)

find_package(JNI QUIET)
add_library(jni_lib INTERFACE)
if(JNI_FOUND)
  target_include_directories(jni_lib INTERFACE ${JNI_INCLUDE_DIRS})
  target_link_libraries(jni_lib INTERFACE ${JNI_LIBRARIES})
  set(KAELUN_HAVE_JNI ON)
endif()

if(KAELUN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The tests read the game's JSON (reports, the asset manifest) with it; the game does not.
  find_package(nlohmann_json 3 REQUIRED)
endif()
