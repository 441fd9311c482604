# Whole-program runs: the bot plays levels headless and must win them.
# Fixture levels (always present) from an asset folder assembled for the test run.
set(FLYOUT_PUZZLE_TEST_ASSETS ${CMAKE_BINARY_DIR}/test-assets/puzzle)
add_test(NAME autoplay_assets_setup COMMAND ${CMAKE_COMMAND} -E copy_directory
  ${CMAKE_SOURCE_DIR}/tests/game/puzzle/fixtures ${FLYOUT_PUZZLE_TEST_ASSETS})
add_test(NAME autoplay_assets_template COMMAND ${CMAKE_COMMAND} -E copy_directory
  ${CMAKE_SOURCE_DIR}/assets/Cubes ${FLYOUT_PUZZLE_TEST_ASSETS}/Cubes)
# The screens the levels are played in, with the interface art built into the assets folder.
add_test(NAME autoplay_assets_screens COMMAND ${CMAKE_COMMAND} -E copy_directory
  ${CMAKE_SOURCE_DIR}/assets/Interface ${FLYOUT_PUZZLE_TEST_ASSETS}/Interface)
add_test(NAME autoplay_assets_sprites COMMAND ${CMAKE_COMMAND} -E copy_directory
  ${FLYOUT_ASSET_OUT}/Sprites ${FLYOUT_PUZZLE_TEST_ASSETS}/Sprites)
set_tests_properties(autoplay_assets_setup autoplay_assets_template autoplay_assets_screens autoplay_assets_sprites
  PROPERTIES FIXTURES_SETUP puzzle_assets)
foreach(level 1 3 4 5)
  add_test(NAME autoplay_fixture_${level}
    COMMAND flyout --headless --autoplay --level ${level} --seconds 300
            --assets ${FLYOUT_PUZZLE_TEST_ASSETS} --data-dir ${CMAKE_BINARY_DIR}/test-data/autoplay-fixture-${level})
  set_tests_properties(autoplay_fixture_${level} PROPERTIES
    FIXTURES_REQUIRED puzzle_assets PASS_REGULAR_EXPRESSION "\"result\":\"win\"" TIMEOUT 120)
endforeach()

# Two cubes facing each other can never leave: the bot taps them until the moves run out.
add_test(NAME autoplay_fixture_unsolvable
  COMMAND flyout --headless --autoplay --level 6 --seconds 300
          --assets ${FLYOUT_PUZZLE_TEST_ASSETS} --data-dir ${CMAKE_BINARY_DIR}/test-data/autoplay-fixture-6)
set_tests_properties(autoplay_fixture_unsolvable PROPERTIES
  FIXTURES_REQUIRED puzzle_assets PASS_REGULAR_EXPRESSION "\"result\":\"lose\",\"moves_left\":0" TIMEOUT 120)

# A level without a file ends the bot's run with an error instead of an empty screen for ever.
add_test(NAME autoplay_fixture_missing
  COMMAND flyout --headless --autoplay --level 7 --seconds 60
          --assets ${FLYOUT_PUZZLE_TEST_ASSETS} --data-dir ${CMAKE_BINARY_DIR}/test-data/autoplay-fixture-7)
set_tests_properties(autoplay_fixture_missing PROPERTIES
  FIXTURES_REQUIRED puzzle_assets PASS_REGULAR_EXPRESSION "\"level\":7,\"result\":\"error\"" TIMEOUT 60)

# A won level reaches the desktop cloud: by default a folder inside the data folder.
add_test(NAME autoplay_cloud_default_folder
  COMMAND sh -c "rm -rf '${CMAKE_BINARY_DIR}/test-data/cloud-default' && '$<TARGET_FILE:flyout>' --headless --autoplay --level 1 --seconds 60 --assets '${FLYOUT_PUZZLE_TEST_ASSETS}' --data-dir '${CMAKE_BINARY_DIR}/test-data/cloud-default' && grep -q '\"level\"' '${CMAKE_BINARY_DIR}/test-data/cloud-default/cloud/UserData.json'")
set_tests_properties(autoplay_cloud_default_folder PROPERTIES FIXTURES_REQUIRED puzzle_assets TIMEOUT 60)

# The shipped levels, generated into the build's assets folder by tools/.
if(TARGET flyout_levels_data)
  foreach(level 1 2 5 10 25 50 120 400 896 897)
    add_test(NAME autoplay_level_${level}
      COMMAND flyout --headless --autoplay --level ${level} --seconds 400
              --data-dir ${CMAKE_BINARY_DIR}/test-data/autoplay-${level})
    set_tests_properties(autoplay_level_${level} PROPERTIES PASS_REGULAR_EXPRESSION "\"result\":\"win\"" TIMEOUT 300)
  endforeach()
  # Level 7 ends after its victory screen: the interstitial of level 7, then next pays 5 gold.
  add_test(NAME autoplay_level_7_victory
    COMMAND sh -c "rm -rf '${CMAKE_BINARY_DIR}/test-data/autoplay-7v' && '$<TARGET_FILE:flyout>' --headless --autoplay --level 7 --seconds 400 --data-dir '${CMAKE_BINARY_DIR}/test-data/autoplay-7v' 2>&1 | tr '\\n' ' ' | grep -q 'insert ad display.*\"level\":7,\"result\":\"win\".*\"gold\":5}'")
  set_tests_properties(autoplay_level_7_victory PROPERTIES TIMEOUT 300)
endif()
