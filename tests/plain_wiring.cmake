# Every folder exists: the navigator, the folder lists and the build helpers name them
# plainly, without the guards that once let half-built folders compile.
set(files src/app/app_navigator.cpp CMakeLists.txt tests/CMakeLists.txt cmake/Numbrava.cmake)
foreach(f ${files})
  file(READ ${ROOT}/${f} text)
  foreach(guard "__has_include" "NB_HAVE_" "if(EXISTS")
    string(FIND "${text}" "${guard}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${f} still holds ${guard}")
    endif()
  endforeach()
endforeach()

# Every library lists its sources: a glob would take in whatever file lies in the folder.
file(GLOB lists ${ROOT}/src/*/CMakeLists.txt)
foreach(f ${lists})
  file(READ ${f} text)
  string(FIND "${text}" "file(GLOB" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${f} gathers its sources with file(GLOB): list them")
  endif()
endforeach()
