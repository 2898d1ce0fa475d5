# Writes the page's service worker: the files it keeps and a version made from their contents.
#   cmake -DPAGE=<page folder> -DTEMPLATE=<service-worker.js> -P Worker.cmake
set(files index.html aerodash.js aerodash.wasm aerodash.data manifest.webmanifest icon-192.png
  icon-512.png)
set(hashes "")
foreach(file ${files})
  if(NOT EXISTS ${PAGE}/${file})
    message(FATAL_ERROR "the page has no ${file} for its service worker to keep")
  endif()
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 AERODASH_PAGE_VERSION)
# index.html is kept as the page's folder, the address the player opens.
list(REMOVE_ITEM files index.html)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " AERODASH_PAGE_FILES)
set(AERODASH_PAGE_FILES "'./', ${AERODASH_PAGE_FILES}")
configure_file(${TEMPLATE} ${PAGE}/service-worker.js @ONLY)
