# The native side of the web build: make_font_table, which turns the bitmap
# faces into the table that the web build embeds, and the browser tests of
# the page that `make web` puts in build/web (not in the sanitizer build,
# which has no web build beside it).
add_executable(make_font_table src/host/web/make_font_table.cpp)
target_link_libraries(make_font_table PRIVATE win16)

set(GYRELLES_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The page that `make web` builds")
if(GYRELLES_TESTS AND NOT GYRELLES_SANITIZE)
    add_test(NAME web.browser COMMAND bash ${CMAKE_SOURCE_DIR}/tests/web/run.sh)
    set_tests_properties(web.browser PROPERTIES
        LABELS "e2e;web"
        SKIP_RETURN_CODE 77
        TIMEOUT 600
        ENVIRONMENT "GYRELLES_WEB_DIR=${GYRELLES_WEB_DIR};GYRELLES_BUILD_DIR=${CMAKE_BINARY_DIR};\
GYRELLES_SOURCE_DIR=${CMAKE_SOURCE_DIR};GYRELLES_BINARY_DIR=${CMAKE_BINARY_DIR}")
endif()
