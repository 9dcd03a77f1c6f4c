# The card decks and vulnerability badges are drawn by our own generator at build time: the deck
# files go to build/card_art/decks (copies live in courseware/decks, checked by a test), and the
# program's built-in pictures become a generated source of dealcraft_core.
file(GLOB card_art_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(dealcraft_card_art ${card_art_sources})
target_link_libraries(dealcraft_card_art PRIVATE Qt6::Gui)

set(CARD_ART_OUT ${CMAKE_BINARY_DIR}/card_art)
set(DEALCRAFT_CARD_ART_SOURCE ${CARD_ART_OUT}/card_art_pictures.cpp)
add_custom_command(
  OUTPUT ${DEALCRAFT_CARD_ART_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:dealcraft_card_art> ${CARD_ART_OUT}
  DEPENDS dealcraft_card_art
  COMMENT "Drawing the card decks and badges"
  VERBATIM)
add_custom_target(update_card_art
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CARD_ART_OUT}/decks ${CMAKE_SOURCE_DIR}/courseware/decks
  DEPENDS ${DEALCRAFT_CARD_ART_SOURCE}
  COMMENT "Copying the drawn decks into courseware/decks")
# The committed copies must be what the generator draws.
add_test(NAME card_art_committed
  COMMAND $<TARGET_FILE:dealcraft_card_art> --check ${CMAKE_SOURCE_DIR}/courseware/decks)
set_tests_properties(card_art_committed PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
