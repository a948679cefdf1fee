# Installs the build into a folder of its own, writes the host of the README
# (its CMakeLists.txt and main.cpp blocks, word for word) and builds it
# against that copy, and compiles every installed header in a host; then
# checks that a version beyond the installed major one is not found.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -DGENERATOR=... -P build_readme_host.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}\n${out}")
  endif()
endfunction()

# The fenced block that follows the marker line "<!-- host: NAME -->".
function(readme_block readme name out)
  string(FIND "${readme}" "<!-- host: ${name} -->" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md has no block marked <!-- host: ${name} -->")
  endif()
  string(SUBSTRING "${readme}" ${at} -1 rest)
  string(REGEX MATCH "```[a-z]*\n(.*)" _ "${rest}")
  set(body "${CMAKE_MATCH_1}")
  string(FIND "${body}" "```" end)
  string(SUBSTRING "${body}" 0 ${end} body)
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# Every header installed finds the headers it includes in the install, and
# no header of the library's own is installed.
set(include_dir ${prefix}/include/propsheet)
file(GLOB_RECURSE installed RELATIVE ${include_dir} ${include_dir}/*.h)
foreach(header ${installed})
  file(STRINGS ${include_dir}/${header} includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${include_dir}/${included})
      message(FATAL_ERROR "${header} includes ${included}, which is not installed")
    endif()
  endforeach()
endforeach()
foreach(internal sheet/property_index.h sheet/scoped_updates.h model/slot_allocator.h platform/grid/internal/grid_painter.h
        qt/grid_view.h design/image_list_page.h platform/system/text_file.h dialogs/option_bits.h)
  if(EXISTS ${include_dir}/${internal})
    message(FATAL_ERROR "the library's own ${internal} is installed")
  endif()
endforeach()
# A form designer shows the image list page in the Qt dialog, through the page site.
foreach(public qt/image_list_page_dialog.h platform/system/property_page_site.h)
  if(NOT EXISTS ${include_dir}/${public})
    message(FATAL_ERROR "${public} is not installed")
  endif()
endforeach()

file(READ ${SOURCE_DIR}/README.md readme)
readme_block("${readme}" "CMakeLists.txt" lists)
readme_block("${readme}" "main.cpp" main)
file(WRITE ${WORK_DIR}/host/CMakeLists.txt "${lists}")
file(WRITE ${WORK_DIR}/host/main.cpp "${main}")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/host -B ${WORK_DIR}/host/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/host/build)

# Every installed header compiles in a host on its own terms: one file that
# includes them all, each as a host writes it.
set(all_headers "")
foreach(header ${installed})
  string(APPEND all_headers "#include <propsheet/${header}>\n")
endforeach()
file(WRITE ${WORK_DIR}/headers/all_headers.cpp "${all_headers}")
file(WRITE ${WORK_DIR}/headers/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\nproject(headers LANGUAGES CXX)\n"
  "find_package(propsheet 1.4 REQUIRED)\n"
  "add_library(headers OBJECT all_headers.cpp)\n"
  "target_link_libraries(headers PRIVATE propsheet::propsheet_qt)\n")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/headers -B ${WORK_DIR}/headers/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/headers/build)

file(WRITE ${WORK_DIR}/later/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\nproject(later LANGUAGES CXX)\n"
  "find_package(propsheet 2.0 QUIET)\n"
  "if(propsheet_FOUND)\n  message(FATAL_ERROR \"propsheet 2.0 was found in a 1.x install\")\nendif()\n")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/later -B ${WORK_DIR}/later/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
