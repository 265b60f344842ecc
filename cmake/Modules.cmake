# kaelun_warnings(target): our own code builds with strict warnings.
function(kaelun_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                         -Wnon-virtual-dtor -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)  # GCC's spelling; clang has none
    # GCC 12 reports impossible std::string overlaps at -O2 (-Wrestrict false positives).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  else()
    # The engine's init() overloads per class (a sprite's init(file), a label's
    # init(text, font)) are its design, not a slip.
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
  if(KAELUN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(_kaelun_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# kaelun_module(name DIRS d... DEPS t...): a static library of every .cpp in the
# folders. A module without sources yet is an interface target, so the layers
# above it still configure.
function(kaelun_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  _kaelun_sources(srcs ${M_DIRS})
  set(deps)
  foreach(d IN LISTS M_DEPS)
    if(TARGET ${d})
      list(APPEND deps ${d})
    endif()
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    kaelun_warnings(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${deps} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${deps} Threads::Threads)
  endif()
endfunction()

# kaelun_game_libraries(name dirs DEPS ...): one static library per game folder,
# gathered under one interface target linked as a group (the folders call
# each other, as the game's classes do).
function(kaelun_game_libraries name dirs)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  set(libs)
  foreach(dir IN LISTS dirs)
    _kaelun_sources(srcs game/${dir})
    if(srcs)
      add_library(game_${dir} STATIC ${srcs})
      kaelun_warnings(game_${dir})
      target_include_directories(game_${dir} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/game)
      target_link_libraries(game_${dir} PUBLIC ${G_DEPS})
      list(APPEND libs game_${dir})
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/game)
  if(libs)
    list(JOIN libs "," joined)
    target_link_libraries(${name} INTERFACE "$<LINK_GROUP:RESCAN,${joined}>" ${G_DEPS})
  else()
    target_link_libraries(${name} INTERFACE ${G_DEPS})
  endif()
endfunction()

# kaelun_test_dir(dir label LIBS ...): one GoogleTest executable per test folder.
function(kaelun_test_dir dir label)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs})
  kaelun_warnings(${tname})
  target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${tname} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock
                        nlohmann_json::nlohmann_json)
  target_compile_definitions(${tname} PRIVATE
    KAELUN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KAELUN_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    KAELUN_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # A row's test name is its own (a name generator) or its index, never the printed
  # value: raw bytes differ from build to build and `ctest -R` could not pick them.
  gtest_discover_tests(${tname} NO_PRETTY_VALUES PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60)
endfunction()
