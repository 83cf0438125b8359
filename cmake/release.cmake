# The Windows release: `cmake --build --preset windows --target package`
# makes Vortale-<version>-win64.zip with the three programs and the user's
# guides as text files. The version is the project's, as in the exe's
# version resource.
set(guides README.md README.ja.md)
set(guide_texts)
foreach(guide IN LISTS guides)
  string(REGEX REPLACE "\\.md$" ".txt" text ${guide})
  set(output ${CMAKE_BINARY_DIR}/guide/${text})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/${guide} -DOUTPUT=${output}
      -P ${PROJECT_SOURCE_DIR}/cmake/text_for_notepad.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/${guide} ${PROJECT_SOURCE_DIR}/cmake/text_for_notepad.cmake)
  list(APPEND guide_texts ${output})
endforeach()
add_custom_target(guide_texts ALL DEPENDS ${guide_texts})

install(TARGETS Vortale attrhost vortale-presets RUNTIME DESTINATION .)
install(FILES ${guide_texts} DESTINATION .)
# The guides' pictures, where their links point.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Vortale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vortale-${PROJECT_VERSION}-win64)
# Unpacked into a folder of its own, the files lie beside each other there.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
