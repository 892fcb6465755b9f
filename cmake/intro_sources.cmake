# What both builds compile, the native one and the WebAssembly one
# (src/hosts/web): the intro's sources, the software PC's, and the steps
# that turn the editable assets into sources. Paths are relative to the
# project's root, INTRO_ROOT.

# The intro itself: freestanding code that reaches the machine only through
# src/platform/platform.h. The DOS build compiles the very same list.
set(INTRO_SYSTEM_SOURCES
    src/assets/credits.cpp
    src/assets/scroll_message.cpp
    src/effects/ball_swarm.cpp
    src/effects/dot_scroller.cpp
    src/effects/frame_step.cpp
    src/intro/closing_screen.cpp
    src/intro/intro_sequence.cpp
    src/intro/message_guard.cpp
    src/palette/dac.cpp
    src/palette/fades.cpp
    src/picture/picture.cpp)

# The software PC the intro runs on in every hosted build.
set(INTRO_PC_SOURCES
    src/platform/pc/clock.cpp
    src/platform/pc/console.cpp
    src/platform/pc/dac.cpp
    src/platform/pc/default_palettes.cpp
    src/platform/pc/keyboard.cpp
    src/platform/pc/machine.cpp
    src/platform/pc/platform_pc.cpp
    src/platform/pc/rom_font.cpp
    src/platform/pc/text_screen.cpp
    src/platform/pc/vga_timing.cpp
    src/platform/run_time.cpp)

# Adds the commands that write the embedded assets under INTRO_GENERATED_DIR:
# the picture (assets/picture_data.*), the ROM font (platform/pc/) and the
# text-mode font (hosts/display/). `embed_binary` and `embed_font` are the
# two tools, as targets or as paths. Targets in other folders that use them
# depend on intro_embedded_assets.
function(intro_embed_assets embed_binary embed_font)
  set(picture ${INTRO_PICTURE_FILE})
  if(NOT picture)
    set(picture ${INTRO_ROOT}/src/assets/picture.pcx)
  endif()
  set(out ${INTRO_GENERATED_DIR})
  file(MAKE_DIRECTORY ${out}/assets ${out}/platform/pc ${out}/hosts/display)
  add_custom_command(
    OUTPUT ${out}/assets/picture_data.h ${out}/assets/picture_data.cpp
    COMMAND ${embed_binary} ${picture} assets/picture_data.h assets/picture_data.cpp assets PictureData
            kPictureLength
    WORKING_DIRECTORY ${out}
    DEPENDS ${embed_binary} ${picture}
    COMMENT "Embedding the picture")
  add_custom_command(
    OUTPUT ${out}/platform/pc/rom_font_data.h
    COMMAND ${embed_font} ${INTRO_ROOT}/src/assets/rom_font.txt platform/pc/rom_font_data.h pc kRomFontBytes 8 128
    WORKING_DIRECTORY ${out}
    DEPENDS ${embed_font} ${INTRO_ROOT}/src/assets/rom_font.txt
    COMMENT "Embedding the ROM font")
  add_custom_command(
    OUTPUT ${out}/hosts/display/text_font_data.h
    COMMAND ${embed_font} ${INTRO_ROOT}/src/assets/text_font.txt hosts/display/text_font_data.h hosts
            kTextFontBytes 16 256
    WORKING_DIRECTORY ${out}
    DEPENDS ${embed_font} ${INTRO_ROOT}/src/assets/text_font.txt
    COMMENT "Embedding the text-mode font")
  add_custom_target(intro_embedded_assets
    DEPENDS ${out}/assets/picture_data.cpp ${out}/platform/pc/rom_font_data.h ${out}/hosts/display/text_font_data.h)
endfunction()
