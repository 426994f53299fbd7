# Helpers shared by every folder's CMakeLists.txt.

# The program's own code converts between char* and QString only where it says so.
set(NB_STRICT_STRINGS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

# nb_core_library(NAME SOURCES... [DEPENDS libs...]): a logic library, Qt Core only.
function(nb_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE ${NB_STRICT_STRINGS})
  target_link_libraries(numbrava_core INTERFACE ${name})
endfunction()

# nb_ui_library(NAME SOURCES... [DEPENDS libs...]): screens and widgets.
function(nb_ui_library name)
  if(NUMBRAVA_CORE_ONLY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE ${NB_STRICT_STRINGS})
  target_link_libraries(numbrava_ui INTERFACE ${name})
endfunction()

# nb_test(NAME SOURCES... DEPENDS libs... [UI]): one QtTest program registered with CTest.
# UI tests are skipped in the core-only (sanitizer) build.
function(nb_test name)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_UI AND NUMBRAVA_CORE_ONLY)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE NB_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             NB_SOURCE_DATA="${PROJECT_SOURCE_DIR}/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                                          TIMEOUT 300)
endfunction()
