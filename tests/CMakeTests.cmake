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
  # Over the simulated phone host the bot closes the interstitial and plays on; a run cut short
  # fails with a line that says how far it got.
  add_test(NAME autoplay_host_sim_bot
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/app/bot_host_sim.sh $<TARGET_FILE:flyout> ${CMAKE_BINARY_DIR}/test-data/autoplay-host-sim)
  set_tests_properties(autoplay_host_sim_bot PROPERTIES TIMEOUT 300)
  # A new player from the loading scene: levels 1 to 5 in a row, each paid 5 gold on next, the
  # record ending at level 6. Levels 3 on need turning, level 5 its hard-level notice waited out.
  set(_np ${CMAKE_BINARY_DIR}/test-data/autoplay-new-player)
  add_test(NAME autoplay_new_player_five_levels
    COMMAND sh -c "rm -rf '${_np}' && '$<TARGET_FILE:flyout>' --headless --autoplay --play-levels 5 --data-dir '${_np}' 2>/dev/null | tr '\\n' ' ' | grep -q '\"level\":1,\"result\":\"win\".*\"level\":2,\"result\":\"win\".*\"level\":3,\"result\":\"win\".*\"level\":4,\"result\":\"win\".*\"level\":5,\"result\":\"win\"[^}]*\"gold\":25}' && grep -qE 'level\\\\\":6[,}]' '${_np}/prefs.json'")
  set_tests_properties(autoplay_new_player_five_levels PROPERTIES TIMEOUT 300)
  # After level 5 the rating prompt opens over the victory screen: the bot puts it off, next pays
  # level 5's gold, and level 6 is played.
  add_test(NAME autoplay_rate_box_put_off
    COMMAND sh -c "rm -rf '${CMAKE_BINARY_DIR}/test-data/autoplay-rate' && '$<TARGET_FILE:flyout>' --headless --autoplay --level 5 --play-levels 2 --data-dir '${CMAKE_BINARY_DIR}/test-data/autoplay-rate' 2>/dev/null | tr '\\n' ' ' | grep -q '\"level\":5,\"result\":\"win\"[^}]*\"gold\":5}.*\"level\":6,\"result\":\"win\"'")
  set_tests_properties(autoplay_rate_box_put_off PROPERTIES TIMEOUT 300)
  # A player on level 6 presses the daily challenge on the home screen: challenge 1 is won and the
  # day is marked done.
  set(_dc ${CMAKE_BINARY_DIR}/test-data/autoplay-daily)
  add_test(NAME autoplay_daily_challenge
    COMMAND sh -c "rm -rf '${_dc}' && '$<TARGET_FILE:flyout>' --headless --level 6 --frames 400 --data-dir '${_dc}' >/dev/null 2>&1 && '$<TARGET_FILE:flyout>' --headless --autoplay --daily --data-dir '${_dc}' 2>/dev/null | grep -q '\"level\":1,\"result\":\"win\"' && grep -qE 'challengeCount\\\\\":1[,}]' '${_dc}/prefs.json'")
  set_tests_properties(autoplay_daily_challenge PROPERTIES TIMEOUT 300)
  # The same day again: the home screen shows the challenge done, and the bot says so at once
  # instead of running into its bound.
  set(_dd ${CMAKE_BINARY_DIR}/test-data/autoplay-daily-done)
  add_test(NAME autoplay_daily_done_today
    COMMAND sh -c "rm -rf '${_dd}' && '$<TARGET_FILE:flyout>' --headless --level 6 --frames 400 --data-dir '${_dd}' >/dev/null 2>&1 && '$<TARGET_FILE:flyout>' --headless --autoplay --daily --data-dir '${_dd}' >/dev/null 2>&1 && '$<TARGET_FILE:flyout>' --headless --autoplay --daily --seconds 120 --data-dir '${_dd}' 2>/dev/null > '${_dd}/second.txt' && grep -q '\"result\":\"daily_done\"' '${_dd}/second.txt' && ! grep -q timeout '${_dd}/second.txt'")
  set_tests_properties(autoplay_daily_done_today PROPERTIES TIMEOUT 300)
endif()

# The simulator's fault modes are named on the command line; an unknown one is a bad value.
add_test(NAME cli_bad_host_fault COMMAND sh -c "$<TARGET_FILE:flyout> --host sim:sometimes --frames 1; test $? -eq 2")
add_test(NAME cli_host_faults COMMAND flyout --headless --frames 30 --host sim:late,twice,never,garbage --data-dir ${CMAKE_BINARY_DIR}/test-data/cli-host-faults)
set_tests_properties(cli_host_faults PROPERTIES PASS_REGULAR_EXPRESSION "answers with faults: late,twice,never,garbage")

# Folders that cannot be reached and a record nested too deep: one clear line, never an abort.
add_test(NAME startup_unreachable_folders
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/app/unreachable_folders.sh $<TARGET_FILE:flyout> ${FLYOUT_ASSET_OUT}
          ${CMAKE_BINARY_DIR}/test-data/unreachable-folders)
set_tests_properties(startup_unreachable_folders PROPERTIES TIMEOUT 120)
