# Helpers shared by every folder's CMakeLists.txt.

# While several folders are being written at once, -DNUMBRAVA_SKIP_MISSING=ON skips a
# listed source that does not exist yet instead of stopping everyone's configure step.
option(NUMBRAVA_SKIP_MISSING "Skip listed sources that do not exist yet" OFF)

function(nb_existing out)
  set(kept)
  foreach(f ${ARGN})
    if(IS_ABSOLUTE ${f})
      set(path ${f})
    else()
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endif()
    if(EXISTS ${path} OR NOT NUMBRAVA_SKIP_MISSING)
      list(APPEND kept ${f})
    else()
      message(WARNING "skipping missing source ${path}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The program's own code converts between char* and QString only where it says so.
set(NB_STRICT_STRINGS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

# nb_core_library(NAME SOURCES... [DEPENDS libs...]): a logic library, Qt Core only.
function(nb_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  nb_existing(ARG_SOURCES ${ARG_SOURCES})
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
  nb_existing(ARG_SOURCES ${ARG_SOURCES})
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
  nb_existing(ARG_SOURCES ${ARG_SOURCES})
  if(NOT ARG_SOURCES)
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
