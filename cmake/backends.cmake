# The backends. Native: scoop_native_backends (CMakeLists.txt makes it with the
# headless backend) gets the shared view mapping and, when SDL2 and SDL2_image
# are found, the SDL drawer (headless PNG pictures) and the desktop window, so
# that every binary linking it (the game, the tests, the benchmarks) links the
# same backends. Web: the page's backend with the web main() (app/web_main.cpp)
# as the web executable, built into one folder by web/make_site.mjs.

set(SCOOP_BACKEND_LIBS "")

if(NOT SCOOP_WEB)
  target_sources(scoop_native_backends PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../platform/view.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/../platform/backend_template.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/../platform/mixer.cpp)
  find_package(SDL2 CONFIG QUIET)
  find_package(SDL2_image CONFIG QUIET)
  if(SDL2_FOUND AND SDL2_image_FOUND AND TARGET SDL2::SDL2)
    file(GLOB SCOOP_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../platform/sdl/*.cpp)
    target_sources(scoop_native_backends PRIVATE ${SCOOP_SDL_SOURCES})
    if(TARGET SDL2_image::SDL2_image)
      set(SCOOP_SDL_IMAGE SDL2_image::SDL2_image)
    else()
      set(SCOOP_SDL_IMAGE SDL2_image)
    endif()
    target_link_libraries(scoop_native_backends PUBLIC SDL2::SDL2 ${SCOOP_SDL_IMAGE})
    target_compile_definitions(scoop_native_backends PUBLIC SCOOP_HAVE_SDL)
    set(SCOOP_BACKEND_LIBS SDL2::SDL2 ${SCOOP_SDL_IMAGE})
    message(STATUS "Scoop: desktop window and headless pictures with SDL2 ${SDL2_VERSION}")
  else()
    message(STATUS "Scoop: SDL2 or SDL2_image not found: headless only, without pictures")
  endif()
endif()

if(SCOOP_WEB)
  set(SCOOP_SITE_DIR ${CMAKE_BINARY_DIR}/site)
  file(GLOB SCOOP_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../platform/web/*.cpp)
  add_executable(scoop_web ${CMAKE_CURRENT_LIST_DIR}/../app/web_main.cpp ${SCOOP_WEB_SOURCES}
                           ${CMAKE_CURRENT_LIST_DIR}/../platform/view.cpp)
  target_link_libraries(scoop_web PRIVATE scoop_app scoop_game scoop_engine)
  set_target_properties(scoop_web PROPERTIES OUTPUT_NAME scoop SUFFIX ".js")
  # The game's files are not linked in: web/make_site.mjs packs assets/ into
  # scoop.pack, the page fetches it beside the wasm and hands each file to the
  # in-memory file system of platform/web/web_files.cpp, so the JavaScript
  # glue carries no file system of its own (-sFILESYSTEM=0). emmalloc: a smaller
  # allocator than dlmalloc (3 KB less gzip), ample for a game that allocates little.
  target_link_options(scoop_web PRIVATE
    -sDYNAMIC_EXECUTION=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFILESYSTEM=0 -sMALLOC=emmalloc
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_ScoopWebPointer,_ScoopWebBack,_ScoopWebComeBack,_ScoopWebFile
    -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency)
  # The closure compiler (npm's, installed into web/node_modules by ./dev web) shrinks
  # the glue further; web/externs.js names what the page and the wasm call across.
  # Without it the glue is only minified, and the game is the same.
  set(SCOOP_CLOSURE ${CMAKE_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
  if(EXISTS ${CMAKE_SOURCE_DIR}/web/node_modules/google-closure-compiler-linux/compiler AND EXISTS ${SCOOP_CLOSURE})
    target_link_options(scoop_web PRIVATE --closure 1 "--closure-args=--externs=${CMAKE_SOURCE_DIR}/web/externs.js")
    set_property(TARGET scoop_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${SCOOP_CLOSURE}")
    set_property(TARGET scoop_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/externs.js)
    message(STATUS "Scoop: the web glue goes through the closure compiler")
  else()
    message(STATUS "Scoop: no closure compiler in web/node_modules (./dev web installs it): the web glue is only minified")
  endif()
  # Binaryen's optimizer once more over the linked wasm, until it stops gaining
  # (emscripten runs it once): about 10 KB less code, 1 KB less gzip, in 2 seconds.
  # The features are the build's own, so a pass cannot bring in an instruction
  # that an older browser lacks; a wasm using any other fails here, not in a browser.
  # A build linked with --profiling-funcs (tools/wasm_size.py) keeps its function names.
  find_program(SCOOP_WASM_OPT wasm-opt)
  if(SCOOP_WASM_OPT)
    set(SCOOP_WASM_OPT_NAMES "")
    if(CMAKE_EXE_LINKER_FLAGS MATCHES "profiling")
      set(SCOOP_WASM_OPT_NAMES -g)
    endif()
    add_custom_command(TARGET scoop_web POST_BUILD
      COMMAND ${SCOOP_WASM_OPT} -Oz --converge --mvp-features --enable-exception-handling --enable-mutable-globals
              ${SCOOP_WASM_OPT_NAMES} $<TARGET_FILE_DIR:scoop_web>/scoop.wasm -o $<TARGET_FILE_DIR:scoop_web>/scoop.wasm
      VERBATIM)
  endif()
  # The site is assembled again whenever the game's data or the page changes.
  file(GLOB_RECURSE SCOOP_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  file(GLOB SCOOP_WEB_PAGE LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/* ${CMAKE_SOURCE_DIR}/web/icons/*)
  add_custom_target(scoop_site ALL
    COMMAND node ${CMAKE_SOURCE_DIR}/web/make_site.mjs --build ${CMAKE_BINARY_DIR} --source ${CMAKE_SOURCE_DIR}
                 --out ${SCOOP_SITE_DIR}
    DEPENDS scoop_web ${SCOOP_WEB_ASSETS} ${SCOOP_WEB_PAGE}
    COMMENT "Assembling the web site in ${SCOOP_SITE_DIR}"
    VERBATIM)
endif()
