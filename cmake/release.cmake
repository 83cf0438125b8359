# The Windows release: `cmake --build --preset windows --target package`
# makes Vortale-<version>-win64.zip with the three programs, the pictures and
# the guides of guide/ for the person who unpacks it (the developer READMEs
# speak of Linux builds and tests, which that person has no use for). The
# version is the project's, as in the exe's version resource.
set(guides README.txt README.ja.txt)
set(guide_texts)
foreach(guide IN LISTS guides)
  set(output ${CMAKE_BINARY_DIR}/guide/${guide})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/guide/${guide} -DOUTPUT=${output}
      -P ${PROJECT_SOURCE_DIR}/cmake/text_for_notepad.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/guide/${guide} ${PROJECT_SOURCE_DIR}/cmake/text_for_notepad.cmake)
  list(APPEND guide_texts ${output})
endforeach()
add_custom_target(guide_texts ALL DEPENDS ${guide_texts})

install(TARGETS Vortale attrhost vortale-presets RUNTIME DESTINATION .)
install(FILES ${guide_texts} DESTINATION .)
# The pictures, where the guides name them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Vortale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vortale-${PROJECT_VERSION}-win64)
# Unpacked into a folder of its own, the files lie beside each other there.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
