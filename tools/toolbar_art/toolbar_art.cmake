# The toolbar's two picture strips are drawn by our own generator at build time and carried inside the
# program as a generated source of dealcraft_core.
add_executable(dealcraft_toolbar_art ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(dealcraft_toolbar_art PRIVATE Qt6::Gui)

set(TOOLBAR_ART_OUT ${CMAKE_BINARY_DIR}/toolbar_art)
set(DEALCRAFT_TOOLBAR_ART_SOURCE ${TOOLBAR_ART_OUT}/toolbar_art_pictures.cpp)
add_custom_command(
  OUTPUT ${DEALCRAFT_TOOLBAR_ART_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:dealcraft_toolbar_art> ${TOOLBAR_ART_OUT}
  DEPENDS dealcraft_toolbar_art
  COMMENT "Drawing the toolbar pictures"
  VERBATIM)
