# SPDX-License-Identifier: MIT
# Puts the folder to serve together: the game's files (GAME: morvane.js, morvane.wasm and
# morvane.data) each named by its content, the page (PAGE/index.html) naming them, the manifest
# and the icons (ICONS), and the service worker (PAGE/sw.js) that keeps exactly these files under
# a version derived from all of them. A changed file changes its name or the version, so a browser
# never keeps old and new files together. Run by the web build, and by web/check.sh to make a
# second version of the site:
#   cmake -DGAME=DIR -DPAGE=DIR -DICONS=DIR -DSITE=OUT_DIR -P web/site.cmake
cmake_minimum_required(VERSION 3.21)
foreach(folder GAME PAGE ICONS SITE)
  if(NOT ${folder})
    message(FATAL_ERROR "site.cmake: give -D${folder}=...")
  endif()
  # Globbing takes whole paths only.
  get_filename_component(${folder} "${${folder}}" ABSOLUTE)
endforeach()
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

foreach(kind js wasm data)
  file(SHA256 ${GAME}/morvane.${kind} hash)
  string(SUBSTRING ${hash} 0 12 hash)
  set(GAME_${kind} morvane-${hash}.${kind})
  file(COPY_FILE ${GAME}/morvane.${kind} ${SITE}/${GAME_${kind}})
endforeach()
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
file(COPY ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(GLOB icons ${ICONS}/*)
file(COPY ${icons} DESTINATION ${SITE})

# The version: every file's name and content.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(listing "")
set(SITE_FILES "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
  list(APPEND SITE_FILES "'${name}'")
endforeach()
string(SHA256 SITE_VERSION "${listing}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
list(JOIN SITE_FILES ", " SITE_FILES)
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
