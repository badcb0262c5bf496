# SPDX-License-Identifier: MIT
# Lays out a console's game folder and zips it (cmake -P, called by the handheld-package target):
#   morvane/morvane.gpe   the launcher script the console's menu starts
#   morvane/morvane       the program, stripped
#   morvane/data/         the default data folder (no side files, working files or scores)
#   morvane/README.txt    what the package holds and which processor the program is built for
# Variables: GAME, DATA, LAUNCHER, LABEL, OUT (the zip), STRIP (may be empty).
get_filename_component(work "${OUT}" DIRECTORY)
set(work "${work}/handheld-package")
set(stage "${work}/morvane")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${stage}")
file(COPY "${GAME}" DESTINATION "${stage}")
get_filename_component(game_name "${GAME}" NAME)
if(STRIP)
  execute_process(COMMAND "${STRIP}" "${stage}/${game_name}" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "could not strip ${stage}/${game_name}")
  endif()
endif()
file(COPY "${LAUNCHER}" DESTINATION "${stage}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY "${DATA}/" DESTINATION "${stage}/data"
  PATTERN "*.un" EXCLUDE PATTERN ".stamp" EXCLUDE PATTERN "temp.dat" EXCLUDE PATTERN "highscores.dat" EXCLUDE)
file(WRITE "${stage}/README.txt"
  "Morvane, handheld build for ${LABEL} processors.\n"
  "Start morvane.gpe from the console's menu; the game runs in data/, which must be writable\n"
  "(sprite side files, the high-score table), and returns to the menu when it quits.\n")
file(REMOVE "${OUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}" --format=zip morvane
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "could not write ${OUT}")
endif()
message(STATUS "Handheld package: ${OUT}")
