# The libFuzzer build (preset "fuzz", clang): each tests/fuzz/targets/<Name>.cpp becomes
# fuzz_<Name>. Only the sources the targets reach are compiled, so the build stays quick; a new
# target that needs more adds them to ZS_FUZZ_SOURCES.
set(ZS_FUZZ_SOURCES
  app/Flags.cpp
  engine/io/Application.cpp
  engine/io/PlayerPrefs.cpp
  engine/io/StoredFile.cpp
  engine/platform/UrlOpener.cpp
  game/core/LangFileParametr.cpp
  game/core/PrefsFile.cpp
  game/core/SimpleLocalisationTexts.cpp
  game/core/Utf16.cpp
  tests/fuzz/FuzzSupport.cpp)

set(ZS_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_library(zsfuzz STATIC ${ZS_FUZZ_SOURCES})
target_compile_options(zsfuzz PUBLIC ${ZS_FUZZ_FLAGS} -fsanitize=fuzzer-no-link)
target_include_directories(zsfuzz PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
# Opening a web address, which the application layer offers, goes through SDL.
find_package(SDL2 REQUIRED)
target_link_libraries(zsfuzz PUBLIC SDL2::SDL2)
target_compile_definitions(zsfuzz PUBLIC ZS_VERSION="${PROJECT_VERSION}" ZS_PRODUCT_NAME="${PROJECT_NAME}"
  ZS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

file(GLOB ZS_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets/*.cpp)
foreach(src ${ZS_FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} tests/fuzz/LibFuzzerMain.cpp)
  target_link_libraries(fuzz_${name} PRIVATE zsfuzz)
  target_link_options(fuzz_${name} PRIVATE ${ZS_FUZZ_FLAGS} -fsanitize=fuzzer)
endforeach()
