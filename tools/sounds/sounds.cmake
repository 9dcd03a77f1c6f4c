# The feedback sounds of the inline questions are drawn by our own generator; the copies in
# courseware/sounds are checked against it by a test, and update_sounds writes them again.
add_executable(dealcraft_sounds ${CMAKE_CURRENT_LIST_DIR}/make_sounds.cpp)
add_custom_target(update_sounds
  COMMAND $<TARGET_FILE:dealcraft_sounds> ${CMAKE_SOURCE_DIR}/courseware/sounds
  DEPENDS dealcraft_sounds
  COMMENT "Drawing the feedback sounds into courseware/sounds")
add_test(NAME sounds_committed COMMAND $<TARGET_FILE:dealcraft_sounds> --check ${CMAKE_SOURCE_DIR}/courseware/sounds)
