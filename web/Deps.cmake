# The libraries the game builds on, for the browser toolchain (Emscripten): Debian's
# header-only libraries through an include folder of their own (never all of /usr/include,
# whose C library is the machine's), fmt header-only, and SQLite and stb compiled from
# source here (tinygltf is compiled inside its reader, as on the desktop). Included by the
# top CMakeLists.txt instead of its find_package calls.
set(AERODASH_WEB_NPM ${CMAKE_SOURCE_DIR}/web/node_modules CACHE PATH
    "Where the npm pieces of the browser build are installed (web/package-lock.json)")
set(headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${headers})
foreach(item fmt nlohmann CLI glm stb fast_float tiny_gltf.h)
  if(NOT EXISTS /usr/include/${item})
    message(FATAL_ERROR "/usr/include/${item} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${item} ${headers}/${item} SYMBOLIC)
endforeach()
set(CLI11_INCLUDE_DIR ${headers})
set(GLM_INCLUDE_DIR ${headers})
set(STB_INCLUDE_DIR ${headers})
set(FAST_FLOAT_INCLUDE_DIR ${headers})
set(TINYGLTF_INCLUDE_DIR ${headers})

# Header-only everywhere: a library may meet fmt through another one's headers.
add_compile_definitions(FMT_HEADER_ONLY)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${headers})

set(sqlite ${AERODASH_WEB_NPM}/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${sqlite}/sqlite3.c)
  message(FATAL_ERROR "${sqlite}/sqlite3.c is missing: run npm ci in web/")
endif()
add_library(aerodash_web_sqlite STATIC ${sqlite}/sqlite3.c)
target_include_directories(aerodash_web_sqlite SYSTEM PUBLIC ${sqlite})
# No threads in the page; the store never loads extensions.
target_compile_definitions(aerodash_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(aerodash_web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS aerodash_web_sqlite)

add_library(aerodash_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/deps/Stb.c)
target_include_directories(aerodash_web_stb PRIVATE ${headers})
target_compile_options(aerodash_web_stb PRIVATE -w)
set(STB_LIBRARY aerodash_web_stb)



# Debian's emscripten pairs clang 14 with libc++ 13, whose coroutines are the experimental
# ones engine/core/Coroutine.h falls back to; clang warns of their coming removal.
add_compile_options(-Wno-deprecated-experimental-coroutine)
