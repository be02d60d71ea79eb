# The program's pictures from resources/ as compiled-in byte tables (generated/pictures.cpp), in
# the way the form data holds its pictures: as the bytes of their image files.
set(_guild_pictures "contactBanner=contact_banner.jpg" "icon=icon.png" "guildBanner=guild_banner.gif"
    "couple=couple.jpg" "studioBanner=studio_banner.gif" "studioPoster=studio_poster.jpg")
set(_content "// Generated from resources/ when configuring; do not edit.\n#include \"windows/pictures.h\"\n\nnamespace guild::pictures {\nnamespace {\n\n")
set(_spans "")
foreach(_entry IN LISTS _guild_pictures)
  string(REPLACE "=" ";" _pair "${_entry}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _file)
  set(_path "${CMAKE_SOURCE_DIR}/resources/${_file}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_path}")
  file(READ "${_path}" _hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(APPEND _content "const std::uint8_t k_${_name}[] = {${_bytes}};\n\n")
  string(APPEND _spans "const std::span<const std::uint8_t> ${_name}{k_${_name}};\n")
endforeach()
string(APPEND _content "}  // namespace\n\n${_spans}\n}  // namespace guild::pictures\n")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/pictures.cpp" CONTENT "${_content}" @ONLY)
