# Compiles the Java side of the JNI tests into the build tree and tells the
# test executable where the classes are (its VM's class path).
find_package(Java REQUIRED COMPONENTS Development)

file(GLOB_RECURSE jni_test_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
set(jni_test_classes ${CMAKE_CURRENT_BINARY_DIR}/engine/jni/classes)
set(jni_test_stamp ${jni_test_classes}/.compiled)

# --release keeps the classes loadable by an older VM than the javac found.
add_custom_command(OUTPUT ${jni_test_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${jni_test_classes}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${jni_test_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -encoding UTF-8 -d ${jni_test_classes} ${jni_test_java}
  COMMAND ${CMAKE_COMMAND} -E touch ${jni_test_stamp}
  DEPENDS ${jni_test_java}
  COMMENT "Compiling the JNI tests' Java classes"
  VERBATIM)
add_custom_target(test_engine_jni_classes DEPENDS ${jni_test_stamp})

if(TARGET test_engine_jni)
  add_dependencies(test_engine_jni test_engine_jni_classes)
  target_compile_definitions(test_engine_jni PRIVATE KAELUN_JNI_CLASS_PATH="${jni_test_classes}")
endif()
