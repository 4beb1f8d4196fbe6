# The libFuzzer build (preset "fuzz", clang): each tests/fuzz/targets/<Name>.cpp becomes
# fuzz_<Name>, linked with the engine library and the few game sources the targets reach (the
# whole game is not built, so this build stays quick). A target that reaches more of the game
# adds those sources to ZS_FUZZ_GAME_SOURCES.
set(ZS_FUZZ_GAME_SOURCES
  game/core/LangFileParametr.cpp
  game/core/PrefsFile.cpp
  game/core/SimpleLocalisationTexts.cpp
  game/core/Utf16.cpp
  game/Highscores/ServerReply.cpp)

add_library(zsfuzz STATIC ${ZS_FUZZ_GAME_SOURCES} app/Flags.cpp tests/fuzz/FuzzSupport.cpp)
target_include_directories(zsfuzz PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(zsfuzz PUBLIC engine)

file(GLOB ZS_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets/*.cpp)
foreach(src ${ZS_FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} tests/fuzz/LibFuzzerMain.cpp)
  target_link_libraries(fuzz_${name} PRIVATE zsfuzz)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
