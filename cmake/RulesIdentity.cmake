# The identity of the game's rules and data, which a recording carries so that a replay
# by a build whose rules differ is refused rather than silently going astray. It is a
# hash of every file of the game, the engine and the assets, by path and content, so it
# changes with any change to them and is the same for every build of one source tree
# (desktop or web, from git or from a tarball, wherever the build folder lies).
file(GLOB_RECURSE kaelun_rules_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/game/* ${CMAKE_SOURCE_DIR}/engine/* ${CMAKE_SOURCE_DIR}/assets/*)
# Hidden files (an editor's, a file manager's) and Python's caches are no part of them.
list(FILTER kaelun_rules_files EXCLUDE REGEX "(^|/)(\\.|__pycache__/)|\\.pyc$")
set(kaelun_rules_list ${CMAKE_BINARY_DIR}/generated/rules-files.txt)
set(kaelun_rules_cpp ${CMAKE_BINARY_DIR}/generated/RulesIdentity.cpp)
list(JOIN kaelun_rules_files "\n" kaelun_rules_lines)
file(CONFIGURE OUTPUT ${kaelun_rules_list} CONTENT "${kaelun_rules_lines}\n" @ONLY)
list(TRANSFORM kaelun_rules_files PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE kaelun_rules_paths)
add_custom_command(
  OUTPUT ${kaelun_rules_cpp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLIST=${kaelun_rules_list}
          -DOUT=${kaelun_rules_cpp} -P ${CMAKE_SOURCE_DIR}/cmake/HashRules.cmake
  DEPENDS ${kaelun_rules_paths} ${kaelun_rules_list} ${CMAKE_SOURCE_DIR}/cmake/HashRules.cmake
  COMMENT "Hashing the game's rules and data"
  VERBATIM)
target_sources(kaelun PRIVATE ${kaelun_rules_cpp})
