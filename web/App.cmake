# The browser build's programs, from the same game library as the desktop's:
#   aerodash.js       the page's game: assets preloaded from the desktop build's asset folder
#   aerodash-node.js  the same game headless under node, on the machine's files, for tests
set(AERODASH_WEB_ASSETS "" CACHE PATH "The desktop build's generated asset folder")
set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB)

add_executable(aerodash-node main.cpp)
target_link_libraries(aerodash-node PRIVATE aerodash_app)
target_link_options(aerodash-node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1 --pre-js ${CMAKE_SOURCE_DIR}/web/node-env.js)
set_target_properties(aerodash-node PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-env.js)

# The page: index.html beside the game and its preloaded assets, in <build>/page.
if(NOT AERODASH_WEB_ASSETS)
  message(FATAL_ERROR "Set AERODASH_WEB_ASSETS to the desktop build's asset folder")
endif()
set(page ${CMAKE_BINARY_DIR}/page)
add_executable(aerodash main.cpp)
target_link_libraries(aerodash PRIVATE aerodash_app)
target_link_options(aerodash PRIVATE ${common} -sENVIRONMENT=web -sEXIT_RUNTIME=0
  --preload-file ${AERODASH_WEB_ASSETS}@/assets --pre-js ${CMAKE_SOURCE_DIR}/web/page-env.js)
set_target_properties(aerodash PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page-env.js;${AERODASH_WEB_ASSETS}/manifest.json;${CMAKE_SOURCE_DIR}/web/service-worker.js;${CMAKE_SOURCE_DIR}/web/Worker.cmake;${CMAKE_SOURCE_DIR}/web/index.html;${CMAKE_SOURCE_DIR}/web/manifest.webmanifest")
# The page's files beside the game, then its service worker, which names them all.
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${page}/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${page}/manifest.webmanifest COPYONLY)
set(icons ${AERODASH_WEB_ASSETS}/icons/hicolor)
add_custom_command(TARGET aerodash POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/192x192/apps/aerodash.png ${page}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icons}/512x512/apps/aerodash.png ${page}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js
          -P ${CMAKE_SOURCE_DIR}/web/Worker.cmake)
