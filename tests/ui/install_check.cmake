# Installs the build into a fresh prefix and checks what a desktop needs to offer the
# window for a scene: the entry, the icon it names, the file type it declares.
# cmake -DBUILD_DIR=... -DPREFIX=... [-DVALIDATE=desktop-file-validate] -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" OUTPUT_QUIET
                RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(entry "${PREFIX}/share/applications/kelvaro.desktop")
file(STRINGS "${entry}" lines)
function(read_entry key)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${key}=(.*)$")
      set(${key} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "the entry has no ${key}= line")
endfunction()
read_entry(Exec)
read_entry(Icon)
read_entry(MimeType)

# The program runs with the chosen file, and it is the installed one.
if(NOT Exec MATCHES "^([^ ]+) %f$" OR NOT EXISTS "${PREFIX}/bin/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "Exec=${Exec} does not run an installed program with the chosen file")
endif()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/${Icon}.svg")
  message(FATAL_ERROR "Icon=${Icon} is not in the hicolor theme")
endif()
# Every type the entry opens is one the installed MIME package declares.
file(READ "${PREFIX}/share/mime/packages/kelvaro.xml" mime)
# The entry's ";" ends each type, as it separates the items of a CMake list.
set(types "${MimeType}")
list(REMOVE_ITEM types "")
if(NOT types)
  message(FATAL_ERROR "the entry declares no file type")
endif()
foreach(type IN LISTS types)
  string(FIND "${mime}" "<mime-type type=\"${type}\">" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${type} is not declared in share/mime/packages/kelvaro.xml")
  endif()
endforeach()

if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "${VALIDATE} rejects ${entry}")
  endif()
endif()
